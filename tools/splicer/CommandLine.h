// SPDX-License-Identifier: MIT
// What the user asked for on the command line, read and checked before any file is touched.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/QueryStep.h"
#include "platform/CString.h"
#include "splicer/Splicer.h"
#include "subtitles/SubtitleOptions.h"

// The tool's commands.
enum class Command { Info, Convert, Merge, Filter, Shift, Ass, Play };

// One item of filter's chain: a step (a condition with its value, or merging repeated
// comments), or a rule file whose rules stand in its place.
struct FilterStep {
    QueryStep step;
    std::optional<CString> rulesFile;
};

// The arguments, sorted out.
struct CommandLine {
    std::optional<Command> command;
    // The arguments that are no option, after the command name, in order; like the -o
    // argument, byte for byte as PathFromSystem gives them.
    std::vector<CString> operands;
    // The -o argument; "-" stands for standard output.
    std::optional<CString> output;
    // The --format value of the commands that write comments: Site or Compact.
    std::optional<SplicerFormat> format;
    // The chain of filter and ass, in the order given; --loose already applied to the merging
    // steps.
    std::vector<FilterStep> steps;
    // The subtitle options of ass: a configuration file, and the values of the options
    // given (rows of the subtitle option table), checked against their ranges, in order.
    std::optional<CString> config;
    std::vector<std::pair<const SubtitleOption*, OptionValue>> subtitleValues;
    // The seconds every play time moves before the layout (ass and play).
    std::optional<double> shift;
    // play: the options given (conditions and subtitle options), each with its value, as
    // typed, for the ass runs of the mpv script.
    std::vector<std::string> passOn;
    // play --script-setup: print what the mpv script asks for instead of starting mpv.
    bool scriptSetup = false;
    bool help = false;
    bool trace = false;
    bool allowPartial = false;
    // --loose: the merging steps of the command line compare texts loosely.
    bool loose = false;
};

// Reads the arguments that follow the program name. With --help anywhere before "--" it
// succeeds as soon as the command (if any) is known. On a usage error it returns false with
// a one-line reason in error; line.command is set when the command name was read.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, CString& error);

// The files a streamed command reads as its one input: every operand of convert (protobuf
// segments of one video), the first operand of the others.
std::vector<CString> InputsOf(const CommandLine& line);

// The format a command that writes comments writes: --format when given, else the compact
// format when the first input is compact, else the site format.
SplicerFormat OutputFormat(const CommandLine& line, SplicerFormat firstInput);

// The command's synopsis, such as "splicer convert IN -o OUT".
const char* UsageOf(Command command);
// True for the commands that write comments and so take --format.
bool TakesFormat(Command command);
// The command's name as typed.
const char* NameOf(Command command);
