// SPDX-License-Identifier: MIT
// The XML file: the whole configuration in the groups Download, Translation, View and Repair.
#include "tunecraft/ConfigXmlReader.h"
#include "tunecraft/ConfigXmlWriter.h"
#include "tunecraft/ExecutableFolder.h"
#include "tunecraft/MemoryGuard.h"
#include "tunecraft/Tunecraft.h"

namespace {

// The file at the fixed place: in the executable folder, or in the current folder when that
// is unknown.
CString FixedPlacePath() { return GetExecutableFolder() + u"CurrentConfig.cfg"; }

}  // namespace

int CTunecraft::ReadConfigureXml(CString path) {
    return StatusUnlessOutOfMemory([&] {
        ConfigXmlReader reader(m_pDocument);
        if (reader.Read(path) != 0) return -1;
        *this = reader.Result();
        return 0;
    });
}

int CTunecraft::ReadConfigureXml() { return ReadConfigureXml(FixedPlacePath()); }

int CTunecraft::WriteConfigureXml(CString path) {
    return StatusUnlessOutOfMemory([&] { return ConfigXmlWriter(*this).Write(path); });
}

void CTunecraft::WriteConfigureXml() { WriteConfigureXml(FixedPlacePath()); }
