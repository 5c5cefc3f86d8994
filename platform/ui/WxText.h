#pragma once

#include <wx/string.h>

#include <string>

// Project texts are raw Windows-1252 bytes; the windows show them converted.
wxString ToWx(const std::string& bytes);
// A character that Windows-1252 cannot hold becomes '?'.
std::string FromWx(const wxString& text);
