#pragma once

#include <string>
#include <vector>

// Every command of the main window: one table drives the menus, the toolbar, the
// accelerators and the routing, and keeps the program's command ids.

namespace Cmd {
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintDirect = 57608;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int HelpToggleBar = 57670;  // F1: show or hide the bottom bar
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
inline constexpr int AddNode = 32771;
inline constexpr int DeleteNode = 32772;
inline constexpr int AddCommand = 32773;
inline constexpr int DeleteCommand = 32774;
inline constexpr int SerialSettings = 32775;
inline constexpr int UploadConfig = 32776;
inline constexpr int DownloadConfig = 32777;
inline constexpr int ConflictDetection = 32779;
inline constexpr int ExportExcel = 32780;
inline constexpr int ContextAddNode = 32781;
inline constexpr int ContextDeleteNode = 32782;
inline constexpr int ContextAddCommand = 32783;
inline constexpr int ContextDeleteCommand = 32784;
inline constexpr int HelpContent = 32786;
inline constexpr int Debug = 32787;
inline constexpr int EthernetConfig = 32789;
inline constexpr int ContextCopyNode = 32790;
inline constexpr int ContextPasteNode = 32791;
inline constexpr int Automap = 32794;
inline constexpr int BaseAddressEditor = 32797;
inline constexpr int BackToBufferAddresses = 32799;
inline constexpr int DeleteModule = 32804;
inline constexpr int AssignEthernetParams = 32810;
inline constexpr int ViewDeviceInfo = 32811;
inline constexpr int Unused237 = 237;
}  // namespace Cmd

// Who handles a command; routing asks the view, the document, the frame and the
// application in this order.
enum class CommandOwner { None, View, Document, Frame, App };

enum class MenuPlace { None, File, Edit, Tool, Help, Context };

struct CommandInfo {
    int id;
    MenuPlace menu;
    const char* menuText;     // as shown, with its mnemonic and tab-separated key; "" for none
    const char* toolbarText;  // "" when the command has no toolbar button
    const char* keys;         // its accelerators, comma-separated; "" for none
    CommandOwner owner;
    // False when the keys are left to the focused control (copy, paste and the like)
    // or nothing sends the command at all.
    bool bindKeys;
};

const std::vector<CommandInfo>& CommandTable();
const CommandInfo* FindCommand(int id);
// A command's string of the same id holds its status-bar prompt, a line break and its
// tooltip; a command without a string has neither.
std::string CommandPrompt(int id);
std::string CommandTooltip(int id);
// The toolbar's buttons from left to right.
std::vector<int> ToolbarCommands();
// The commands of one menu in menu order.
std::vector<int> MenuCommands(MenuPlace menu);

// The toolkit takes window and command ids below 32767 only, while the program's
// ids are 16-bit unsigned values. Ids from 0x8000 up lose their top bit on the way
// in and get it back on the way out; no two ids of the program meet that way.
constexpr int ToolkitId(int id) {
    return id >= 0x8000 && id <= 0xFFFF ? id - 0x8000 : id;
}
// The program's command id of a toolkit id that came from a command table entry.
int CommandIdOf(int toolkitId);

inline constexpr CommandOwner kRoutingOrder[] = {CommandOwner::View, CommandOwner::Document,
                                                 CommandOwner::Frame, CommandOwner::App};
