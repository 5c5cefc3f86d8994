/*
 * Holds the main window's command table and answers lookups against it: by id, by menu, and back
 * from a toolkit id. Menus follow table order, while the toolbar follows its own fixed list. A
 * command's status-bar prompt and tooltip come from splitting its string at the first line break.
 * Toolkit ids are derived from command ids with ToolkitId, so CommandIdOf scans the table to undo
 * that.
 */
#include "res/CommandTable.h"

#include <algorithm>

#include "res/StringTable.h"

namespace {

using O = CommandOwner;
using M = MenuPlace;

// Order matters: MenuCommands returns entries in this order, so each menu lists them top to bottom
// as written here. menuText repeats a command's key after the tab only for display; the keys field
// holds the accelerators.
const std::vector<CommandInfo> kCommands = {
    {Cmd::FileNew, M::File, "New(&N)\tCtrl+N", "New", "Ctrl+N", O::App, true},
    {Cmd::FileOpen, M::File, "Open(&O)...\tCtrl+O", "Open", "Ctrl+O", O::App, true},
    {Cmd::FileSave, M::File, "Save(&S)\tCtrl+S", "Save", "Ctrl+S", O::Document, true},
    {Cmd::FileSaveAs, M::File, "Save AS(&A)...", "", "", O::Document, true},
    {Cmd::AppExit, M::File, "Exit(&X)", "", "", O::App, true},
    {Cmd::AddNode, M::Edit, "Add Node(&N)", "Add Node", "", O::View, true},
    {Cmd::DeleteNode, M::Edit, "Delete Node(&D)", "Del Node", "", O::View, true},
    {Cmd::AddCommand, M::Edit, "Add Command(&I)", "Add Cmd", "", O::Frame, true},
    {Cmd::DeleteCommand, M::Edit, "Delete Command(&E)", "DelCmd", "", O::View, true},
    {Cmd::UploadConfig, M::Tool, "Upload Config(&U)", "Upload", "", O::Frame, true},
    {Cmd::DownloadConfig, M::Tool, "Download Config(&D)", "Download", "", O::Frame, true},
    {Cmd::ConflictDetection, M::Tool, "Confilict Detection(&T)", "Confilct", "", O::Frame, true},
    {Cmd::ExportExcel, M::Tool, "Export EXCEL(&O)", "Export", "", O::View, true},
    {Cmd::Debug, M::Tool, "Debug(&S)", "Debug", "", O::View, true},
    {Cmd::Automap, M::Tool, "Automap(&A)", "AutoMap", "", O::View, true},
    {Cmd::AssignEthernetParams, M::Tool, "Assign Ethernet Parameters", "Set IP", "", O::Frame, true},
    {Cmd::ViewDeviceInfo, M::Tool, "View Device Information", "", "", O::Frame, true},
    {Cmd::HelpContent, M::Help, "Content(&C)", "", "", O::Frame, true},
    {Cmd::AppAbout, M::Help, "About(&A)...", "", "", O::App, true},
    {Cmd::ContextAddNode, M::Context, "Add Node", "", "", O::View, true},
    {Cmd::ContextDeleteNode, M::Context, "Delete Node", "", "", O::View, true},
    {Cmd::ContextAddCommand, M::Context, "Add Command", "", "", O::Frame, true},
    {Cmd::ContextDeleteCommand, M::Context, "Delete Command", "", "", O::View, true},
    {Cmd::ContextCopyNode, M::Context, "Copy Node", "", "", O::View, true},
    {Cmd::ContextPasteNode, M::Context, "Paste Node", "", "", O::View, true},
    // The program prints nothing; Ctrl+P stays bound to a handler that does nothing.
    {Cmd::FilePrint, M::None, "", "", "Ctrl+P", O::View, true},
    // No handler anywhere: shown disabled. Copy and paste keys stay with the focused
    // control; the other keys are taken and do nothing, cut and undo included.
    {Cmd::EditCopy, M::None, "", "", "Ctrl+C, Ctrl+Insert", O::None, false},
    {Cmd::EditCut, M::None, "", "", "Ctrl+X, Shift+Delete", O::None, true},
    {Cmd::EditPaste, M::None, "", "", "Ctrl+V, Shift+Insert", O::None, false},
    {Cmd::EditUndo, M::None, "", "", "Ctrl+Z, Alt+Backspace", O::None, true},
    {Cmd::NextPane, M::None, "", "", "F6", O::None, true},
    {Cmd::PrevPane, M::None, "", "", "Shift+F6", O::None, true},
    {Cmd::HelpToggleBar, M::None, "", "", "F1", O::Frame, true},
    // Handled, but nothing sends them.
    {Cmd::SerialSettings, M::None, "", "", "", O::Frame, false},
    {Cmd::EthernetConfig, M::None, "", "", "", O::View, false},
    {Cmd::BaseAddressEditor, M::None, "", "", "", O::Frame, false},
    {Cmd::BackToBufferAddresses, M::None, "", "", "", O::View, false},
    {Cmd::DeleteModule, M::None, "", "", "", O::Frame, false},
    {Cmd::Unused237, M::None, "", "", "", O::None, false},
    {Cmd::FilePrintSetup, M::None, "", "", "", O::None, false},
    {Cmd::FilePrintDirect, M::None, "", "", "", O::None, false},
    {Cmd::FilePrintPreview, M::None, "", "", "", O::None, false},
};

}  // namespace

const std::vector<CommandInfo>& CommandTable() {
    return kCommands;
}

// This is a linear scan of the table; an id with no entry, such as a plain window id, gives
// nullptr.
const CommandInfo* FindCommand(int id) {
    auto it =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    // The pointer points into a vector at namespace scope that is never changed, so it stays valid
    // for the program's lifetime.
    return it == kCommands.end() ? nullptr : &*it;
}

// With no line break, find gives npos and substr takes the whole string; an id with no string
// gives an empty prompt.
std::string CommandPrompt(int id) {
    const std::string& text = LoadString(id);
    return text.substr(0, text.find('\n'));
}

std::string CommandTooltip(int id) {
    const std::string& text = LoadString(id);
    // For a string "Open a file\nOpen", the prompt is "Open a file" and the tooltip is "Open". A
    // string without a line break has a prompt but no tooltip.
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1);
}

std::vector<int> ToolbarCommands() {
    // This list is kept apart from the table because the button order differs from the menu order:
    // Save sits before Open here, and commands with no button are left out.
    return {Cmd::FileNew,
            Cmd::FileSave,
            Cmd::FileOpen,
            Cmd::AddNode,
            Cmd::DeleteNode,
            Cmd::AddCommand,
            Cmd::DeleteCommand,
            Cmd::UploadConfig,
            Cmd::DownloadConfig,
            Cmd::Automap,
            Cmd::ConflictDetection,
            Cmd::ExportExcel,
            Cmd::Debug,
            Cmd::AssignEthernetParams};
}

std::vector<int> MenuCommands(MenuPlace menu) {
    std::vector<int> ids;
    // MenuPlace::None gathers the commands that appear in no menu, meaning those reached only by
    // keys or never sent at all.
    for (const CommandInfo& c : kCommands)
        if (c.menu == menu) ids.push_back(c.id);
    return ids;
}

int CommandIdOf(int toolkitId) {
    // For example, AddNode 32771 becomes toolkit id 3 and FileNew 57600 becomes 24832, while
    // Unused237 keeps 237. Only ids that came from a table entry get their top bit back.
    for (const CommandInfo& c : kCommands)
        if (ToolkitId(c.id) == toolkitId) return c.id;
    // A toolkit id that matches no entry is returned as it is.
    return toolkitId;
}
