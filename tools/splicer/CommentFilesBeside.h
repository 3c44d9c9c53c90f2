// SPDX-License-Identifier: MIT
// Which comment files belong to a video: those beside it whose names begin with its name.
#pragma once

#include <string>
#include <vector>

// The extensions of the file dialog patterns of the formats read (".xml", ".pb", ...), in
// lower case, each once, in the order of the format table.
std::vector<std::string> CommentFileExtensions();

// The comment files in the folder of video (a path as the system takes it), sorted by name:
// every regular file whose name is the video's name without its extension, followed by
// nothing that continues a word (no ASCII letter or digit, so "ep1" does not claim
// "ep10.xml"), and ends in one of CommentFileExtensions() (in any case). Metadata that downloaders
// write beside videos under such names (NAME.info.json, NAME.live_chat.json) is no comment file.
// Empty when the folder cannot be read or holds none.
std::vector<std::string> CommentFilesBeside(const std::string& video);
