#include "netservices/ui/TextFileDialog.h"

#include "platform/ui/SavePathDialog.h"
#include "res/NetText.h"
#include "res/StringTable.h"

std::string AskTextFilePath(wxWindow* parent, const std::string& title, UserPrompt& prompt) {
    // The string table holds the filter in its "a|b||" form; the file dialog wants "a|b".
    std::string filter = LoadString(NetText::SaveFilter);
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    return AskSavePath(parent, title, filter.c_str(), "txt", prompt);
}
