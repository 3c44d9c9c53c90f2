#include "tunecraft/AnsiCodePage.h"

#include "tunecraft/AnsiDecoder.h"

std::string TunecraftAnsiCodePage() { return AnsiDecoder::CodePageName(); }
