// SPDX-License-Identifier: MIT
#include "messages/Translate.h"

#include "messages/DataFolder.h"
#include "messages/MessageCatalog.h"

namespace {

CMessageCatalog& InUse() {
    static CMessageCatalog catalogue;
    return catalogue;
}

}  // namespace

bool UseMessageCatalogue(const std::string& language) {
    const std::string path = language.empty()
                                 ? std::string()
                                 : FindSharedData("locale/" + language + "/LC_MESSAGES/" +
                                                  std::string(kMessageDomain) + ".mo");
    if (path.empty() || !InUse().Load(path)) {
        InUse() = CMessageCatalog();
        return false;
    }
    return true;
}

const char* TrUtf8(const char* text) {
    const std::string* translation = InUse().Find(text);
    return translation ? translation->c_str() : text;
}

CString Tr(const char16_t* text) {
    const std::string* translation = InUse().Find(CString(text).ToUtf8());
    return translation ? CString::FromUtf8(*translation) : CString(text);
}

std::string TrFormat(const char* format, std::initializer_list<std::string_view> values) {
    const std::string_view text = TrUtf8(format);
    std::string result;
    auto value = values.begin();
    size_t pos = 0;
    for (size_t mark;
         (mark = text.find("%s", pos)) != std::string_view::npos && value != values.end();
         pos = mark + 2)
        result.append(text.substr(pos, mark - pos)).append(*value++);
    return result.append(text.substr(pos));
}
