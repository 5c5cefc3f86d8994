#pragma once

#include <string>
#include <vector>

// The program's string table: every text the user sees, by its resource id.
//
// Each text is one line of a file in res/strings/, STRING(id, Name, "text"); an id has one
// line only. The lines of a file are the ids of one namespace, which a header in res/ makes
// from them: app.inc gives AppText::Name (res/AppText.h), view.inc ViewText, edit.inc EditText,
// mapping.inc MappingText, netservices.inc NetText, transfer.inc TransferText and export.inc
// ExportText. Code names an id by its constant (LoadString(ViewText::ModbusMaster)), never by
// its number. The commands' texts (commands.inc) are COMMAND(Name, "text") lines: their ids are
// the command ids Cmd::Name of res/CommandTable.h.
//
// The texts are UTF-8, shown as they stand whatever the code page of project texts is. A text
// that the program stores in a project (a protocol name, "Node-") must be ASCII, which reads the
// same in every code page; only help texts hold other letters.
//
// An id without an entry gives an empty text, so a missing entry shows as a blank
// instead of stopping the program.
const std::string& LoadString(int id);
bool HasString(int id);
// Ids that two lines define with different texts (must be none).
std::vector<int> ConflictingStringIds();
// Ids whose texts hold a byte outside ASCII, in order.
std::vector<int> NonAsciiStringIds();
