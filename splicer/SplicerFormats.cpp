// SPDX-License-Identifier: MIT
#include "splicer/SplicerFormats.h"

const std::vector<SplicerFormatRow>& SplicerFormats() {
    // The site reader goes before the Niconico one on the same roots, so that a site file
    // holding Niconico chats reads as it always has.
    static const std::vector<SplicerFormatRow> kRows = {
        {SplicerFormat::Site, "site", "站点格式", "Zobex XML Files", "*.xml",
         SplicerRecognition::XmlRoot, "information packet", true, SplicerFormat::Site,
         SplicerFormat::Site},
        {SplicerFormat::Niconico, "niconico", "Niconico", "Niconico XML Files", "*.xml",
         SplicerRecognition::XmlRoot, "information packet", false, SplicerFormat::Niconico,
         SplicerFormat::Site},
        {SplicerFormat::Compact, "compact", "紧凑格式", "Compact XML Files", "*.xml",
         SplicerRecognition::XmlRoot, "i", true, SplicerFormat::Compact, SplicerFormat::Compact},
        {SplicerFormat::Protobuf, "protobuf", "protobuf 分段", "Protobuf Segments", "*.pb",
         SplicerRecognition::Protobuf, "DmSegMobileReply", false, SplicerFormat::Compact,
         SplicerFormat::Compact},
        {SplicerFormat::NiconicoJson, "niconico-json", "Niconico JSON", "Niconico JSON Files",
         "*.json", SplicerRecognition::JsonShape, "threads, comments, chat", false,
         SplicerFormat::Niconico, SplicerFormat::Compact},
        {SplicerFormat::Dandanplay, "dandanplay", "弹弹play JSON", "Dandanplay JSON Files",
         "*.json", SplicerRecognition::JsonShape, "count, comments: cid, p, m", false,
         SplicerFormat::Site, SplicerFormat::Compact},
    };
    return kRows;
}

const SplicerFormatRow& SplicerFormatRowOf(SplicerFormat format) {
    for (const SplicerFormatRow& row : SplicerFormats())
        if (row.format == format) return row;
    return SplicerFormats().front();
}
