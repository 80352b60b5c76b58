#pragma once

#include <functional>
#include <string>

// A diagnostic line of the library: the library shows no windows, so what a user needs to know
// about a failure goes here as well as into the result. By default the line goes to stderr with
// the prefix "brelk: ".
void BrelkTrace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Where trace lines go instead of stderr (tests collect them); an empty sink restores stderr.
using BrelkTraceSink = std::function<void(const std::string& strLine)>;
void SetBrelkTraceSink(BrelkTraceSink sink);
