// SPDX-License-Identifier: MIT
// Rule files: a query chain kept as UTF-8 text, one rule per line, applied in order. A rule
// is a filter option of the command-line tool without its leading dashes, its value after a
// blank: "not-contains 广告", "regex ^w{5,}$", "mode 4", "merge-repeats 10 loose". A line
// whose first character that is not a blank is "#" is a comment; blank lines are ignored.
// The value is the rest of the line after the blanks that follow the word, without blanks
// (spaces, tabs) and a carriage return at its end. The tool and the desktop program share
// this reader and writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/QueryStep.h"
#include "platform/CString.h"

// Where and why rules were refused: line (from 1; 0 for the file as a whole) and the reason.
struct RuleProblem {
    int line = 0;
    CString reason;
};

// Reads the rules of text (an optional UTF-8 byte-order mark first). True with every rule in
// steps, in order; false at the first bad line (a word that is no rule, a value the rule does
// not take, text that is not UTF-8) with steps left empty. Text without rules gives none.
bool ParseRules(std::string_view text, std::vector<QueryStep>& steps, RuleProblem& problem);

// The rule line of step (UTF-8, no line end), as ParseRules reads it back.
std::string RuleLineOf(const QueryStep& step);
// Why step cannot be written as a rule that reads back the same (a value a rule does not
// take, with blanks at its ends or a line break), or the empty text.
CString CheckRuleStep(const QueryStep& step);

// How reading a rule file went.
enum class RuleFileStatus { Read, Unreadable, BadLine };

// Reads the rule file at path into steps. For a file that cannot be read or holds a bad line,
// steps is left empty and message names the file, and the line when one is bad, and why.
RuleFileStatus ReadRuleFile(const CString& path, std::vector<QueryStep>& steps, CString& message);
// Writes steps at path as a rule file: a comment line, then one rule per step. Any file there
// is replaced only once the new one is complete. False with a message naming the file, the
// step that failed and why; a step that a rule cannot hold (see CheckRuleStep) writes nothing.
bool WriteRuleFile(const CString& path, const std::vector<QueryStep>& steps, CString& message);
