// SPDX-License-Identifier: MIT
// The comment formats, one row each: how a file of it is told by its content, whether the
// library writes it, its names, how its records read, and the format a document of it saves
// to. Every list of formats (the tool's help and --format, info, the file dialogs, the MIME
// entry, the manual page, the completion) is built from these rows or checked against them.
#pragma once

#include <vector>

#include "splicer/Splicer.h"

// How a file of a format is told: by the local name of its XML root element, by the shape of
// its JSON, or as protobuf segments.
enum class SplicerRecognition { XmlRoot, JsonShape, Protobuf };

struct SplicerFormatRow {
    SplicerFormat format;
    // The name on the tool's command line and in its help ("site", "protobuf", ...).
    const char* toolName;
    // The name of the format in info and messages, in Chinese, for translation.
    const char* infoName;
    // The file dialog filter's name, in English, for translation, and its patterns.
    const char* dialogName;
    const char* patterns;
    SplicerRecognition recognition;
    // What the content is recognised by, for help and messages: the root element names
    // (blank-separated, in the order the readers are tried) or the shape.
    const char* recognisedBy;
    // True when the library writes the format (WriteCommentStream, --format).
    bool writable;
    // The format whose records these read like: Site (seconds, pixels, decimal colours),
    // Niconico (hundredths of a second, sizes 1 to 3, "0x" colours) or Compact (as Site, with
    // a compact extra beside each record).
    SplicerFormat records;
    // The format a document read from this one is saved in.
    SplicerFormat saveFormat;
};

// Every row, in the order formats are listed and XML readers are tried.
SPLICER_API const std::vector<SplicerFormatRow>& SplicerFormats();
// The row of format; the Unknown format has none and gives the first row.
SPLICER_API const SplicerFormatRow& SplicerFormatRowOf(SplicerFormat format);
// True when the records of format come with extras to keep: the compact format's and those
// read like it, and the JSON formats, whose fields beyond the record travel as attributes.
inline bool SplicerKeepsExtras(SplicerFormat format) {
    const SplicerFormatRow& row = SplicerFormatRowOf(format);
    return row.records == SplicerFormat::Compact ||
           row.recognition == SplicerRecognition::JsonShape;
}
// The format whose records those of format read like: Site, Niconico or Compact.
inline SplicerFormat SplicerRecordsOf(SplicerFormat format) {
    return SplicerFormatRowOf(format).records;
}
