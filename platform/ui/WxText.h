#pragma once

#include <wx/string.h>

#include <string>

// Three kinds of text meet the windows, each with its own conversion:
// - project texts: bytes in the code page of project texts (platform/CodePage.h);
// - shown texts: the program's own texts (the string table) and its messages, UTF-8;
// - file names: the file system's bytes, UTF-8 as GLib takes them; never a project text.
// ASCII reads the same in all three, so an ASCII text of the program's own (a label, a
// number) shows alike through either; every text that may hold other letters takes its own.

// A project text as the windows show it.
wxString ToWx(const std::string& bytes);
// What the user typed, as project bytes; a character the code page cannot hold becomes '?'.
std::string FromWx(const wxString& text);
// The same, except that a text still reading as ToWx(`shownBytes`) gives `shownBytes` back:
// an edit that changes nothing keeps the stored bytes, whatever they are.
std::string FromWx(const wxString& text, const std::string& shownBytes);

// A text of the program's own (UTF-8). Bytes that are not UTF-8, such as those of a file name
// in another encoding, show as octal escapes ("\377") instead of emptying the text.
wxString ShownToWx(const std::string& utf8);
std::string ShownFromWx(const wxString& text);

// A file name to show, as typed; the same rule as ShownToWx.
wxString PathToWx(const std::string& path);
// A name from a file dialog or the command line, in the file system's bytes.
std::string PathFromWx(const wxString& path);
