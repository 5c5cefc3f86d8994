#include "netservices/ui/TextFileDialog.h"

#include "platform/ui/SavePathDialog.h"
#include "res/NetText.h"
#include "res/StringTable.h"

namespace {

// Added to a name typed without one, as Save As adds ".chg".
const char* const kTextExtension = ".txt";

}  // namespace

std::string AskTextFilePath(wxWindow* parent, const std::string& title, UserPrompt& prompt) {
    // The string table holds the filter in its "a|b||" form; the file dialog wants "a|b".
    std::string filter = LoadString(NetText::SaveFilter);
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    return AskSavePath(parent, title, filter.c_str(), kTextExtension, prompt);
}
