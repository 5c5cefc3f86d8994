// File names as the user typed them, and project texts in the code page of the user's
// locale, driven with real keys from the main window as the program starts.
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "ActiveWindow.h"
#include "GuiDriver.h"
#include "app/WxFileChooser.h"
#include "editor/ui/ProjectTreeCtrl.h"
#include "editor/ui/ProjectView.h"
#include "export/ui/ExportCommand.h"
#include "model/ProjectFile.h"
#include "netservices/ui/IoMonitorDialog.h"
#include "platform/FileBytes.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUserPrompt.h"
#include "res/AppText.h"
#include "res/ExportText.h"
#include "support/CodePageFiles.h"
#include "support/CommandRun.h"
#include "support/ItemRefs.h"
#include "support/TempDir.h"

namespace {

using std::chrono::seconds;

// "Some texts of "name" ... code page N ..." as the open asks it of the file `name`.
std::string LostCharactersQuestion(const std::string& name, int page) {
    return "Some texts of \"" + name + "\" cannot be shown in code page " + std::to_string(page) +
           " and would be replaced by \"?\". Open it anyway?";
}

// The next real message box is answered with a real key once it has the keys; its text
// goes to `texts`. The generic box and the dialog it is built on both report its opening,
// so it takes two turns of the script.
void AnswerBoxWithKey(DialogScript& script, RealInput& input, int key, std::vector<std::string>* texts) {
    const DialogScript::Action answer = [&input, key, texts](wxDialog& dialog) {
        PumpUntil([&dialog] { return dialog.IsActive() || !dialog.IsModal(); }, seconds(5));
        if (!dialog.IsModal()) return;  // answered on the other turn
        auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
        ASSERT_NE(box, nullptr) << "not a message box: " << dialog.GetTitle().utf8_str().data();
        texts->push_back(std::string(box->GetMessage().utf8_str()));
        input.Key(key);
        if (!PumpUntil([&dialog] { return !dialog.IsModal(); }, seconds(3))) {
            ADD_FAILURE() << "the key did not answer the box";
            dialog.EndModal(wxID_CANCEL);
        }
    };
    script.Then(answer);
    script.Then(answer);
}

// Whether a dialog of the program is on the screen.
bool DialogShown() {
    for (wxWindow* top : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(top) && top->IsShown()) return true;
    return false;
}

// The text of the field that has the keys in GTK's file dialog: its name field.
std::string NameFieldText(wxDialog& dialog) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog.GetHandle()));
    return focus && GTK_IS_ENTRY(focus) ? gtk_entry_get_text(GTK_ENTRY(focus)) : "";
}

// The program as it starts, its messages in real message boxes or, with `scripted`, in the
// test's script.
class TextsAsTypedTest : public ShellTest {
protected:
    MainFrame* StartWith(bool scripted, const std::vector<std::string>& commandLine = {}) {
        ShellServices services = Services();
        if (!scripted) services.prompt = &boxes;
        MainFrame* frame = Launch(0, commandLine, std::move(services), BuildNewProject);
        if (!frame) return nullptr;
        boxes.SetParent(frame);
        EXPECT_TRUE(PumpUntil([&] { return frame->IsActive(); }))
            << "the display gives the window no keyboard";
        return frame;
    }

    ProjectTreeCtrl* Tree() { return shell->Frame()->View()->Tree(); }

    // The title bar of the active window as the window manager shows it, once it reads
    // `expected` or after a bounded wait.
    static std::string ShownTitle(const std::string& expected) {
        PumpUntil([&] { return ActiveWindow::Now().title == expected; }, seconds(5));
        return ActiveWindow::Now().title;
    }

    // The label of node `index` of subnet `slot` in the project tree.
    std::string NodeLabel(int slot, int index) {
        const wxTreeItemId item = Tree()->Find({ItemKind::Node, slot, index});
        return item.IsOk() ? std::string(Tree()->GetItemText(item).utf8_str()) : "(no such node)";
    }

    // Whether the keyboard is back on the project tree, where the program put it.
    bool KeysOnTree() { return HasFocus(Tree()); }

    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = dir.File(name);
        TempDir::Write(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    WxUserPrompt boxes;
    RealInput input;
};

// The title bar shows the file's name as typed: a name is no project text. Save As (Ctrl+S on
// a project without a file), Open (Ctrl+O) and a file on the command line.
TEST_F(TextsAsTypedTest, TheTitleShowsTheFileNameAsTyped) {
    enum class Way { SaveAs, Open, CommandLine };
    struct Case {
        Way way;
        const char* name;
    } cases[] = {
        {Way::SaveAs,
         "Pr\xC3\xBC"
         "fstand \xC3\xA4\xC3\xB6\xC3\xBC \xE6\xBC\xA2\xE5\xAD\x97.chg"},  // Prüfstand äöü 漢字
        {Way::Open, "\xCE\x88\xCF\x81\xCE\xB3\xCE\xBF.chg"},               // Έργο
        {Way::CommandLine, "\xE6\xBC\xA2\xE5\xAD\x97 \xCE\x88\xCF\x81\xCE\xB3\xCE\xBF.chg"},  // 漢字 Έργο
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        if (c.way != Way::SaveAs) WriteFile(c.name, FileWithNodeNamed("Node-1"));
        ASSERT_NE(StartWith(true, c.way == Way::CommandLine ? std::vector<std::string>{path}
                                                            : std::vector<std::string>{}),
                  nullptr);
        ASSERT_TRUE(KeysOnTree()) << "the program starts with the keys on the tree";
        if (c.way == Way::SaveAs) {
            files.savePaths.push_back(path);
            input.Key('S', wxMOD_CONTROL);
        } else if (c.way == Way::Open) {
            files.openPaths.push_back(path);
            input.Key('O', wxMOD_CONTROL);
        }
        const std::string title = std::string(c.name) + " - Brackwell";
        EXPECT_EQ(ShownTitle(title), title);
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(shell->Doc().GetPathName(), path);
        EXPECT_TRUE(KeysOnTree());
        Stop();
        prompt.asked.clear();
    }
}

// A message that names a file shows the path as typed, whatever letters it holds: the
// export's message for a folder that does not exist, chosen through Tool > Export EXCEL.
TEST_F(TextsAsTypedTest, AMessageNamingAFileShowsItAsTyped) {
    const ScopedEnvironment noOpen(kNoOpenVariable, "1");
    ASSERT_NE(StartWith(false), nullptr);
    const char* const folders[] = {
        "Pr\xC3\xBC"
        "fstand",                                            // Prüfstand
        "\xCE\x88\xCF\x81\xCE\xB3\xCE\xBF",                  // Έργο
        "Schreibgesch\xC3\xBCtzt_\xE5\x8F\xAA\xE8\xAF\xBB",  // Schreibgeschützt_只读
    };
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(KeysOnTree());
        const std::string path = dir.File(folder) + "/plain.xlsx";
        files.workbookPaths.push_back(path);
        std::vector<std::string> texts;
        AnswerBoxWithKey(dialogs, input, WXK_RETURN, &texts);
        input.Key('T', wxMOD_ALT);
        input.Key('O');
        ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "no message box";
        ASSERT_EQ(texts.size(), 1u);
        const std::string shown = "The workbook " + path + " could not be written: ";
        EXPECT_EQ(texts[0].substr(0, shown.size()), shown);
        EXPECT_TRUE(KeysOnTree()) << "the keys are not back where they were";
    }
    EXPECT_EQ(files.workbookAsked, 3);
}

// So does the I/O monitor's Save Data for a file it cannot write.
TEST_F(TextsAsTypedTest, SaveDataNamesTheFileItCannotWriteAsTyped) {
    const std::string path = dir.File("Schreibgesch\xC3\xBCtzt_\xE5\x8F\xAA\xE8\xAF\xBB") + "/mon1.txt";
    DeviceState device;
    device.DeviceIpAddress = "127.0.0.1";
    IoMonitorHooks hooks;
    hooks.chooseSaveFile = [&path] { return path; };
    IoMonitorDialog monitor(nullptr, devices, device, boxes, hooks);
    monitor.Show();
    ASSERT_TRUE(PumpUntil([&] { return monitor.IsActive(); })) << "the display gives the monitor no keyboard";
    std::vector<std::string> texts;
    AnswerBoxWithKey(dialogs, input, WXK_RETURN, &texts);  // "Save object selection": Yes, the rows shown
    AnswerBoxWithKey(dialogs, input, WXK_RETURN, &texts);
    input.Click(WindowPoint(monitor.FindWindow(IoMonitorDialog::IDC_SAVE_DATA)));
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "fewer message boxes than expected";
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "The data file " + path + " could not be written.");
}

// A project made on a Chinese desktop names its node in GBK bytes, or as a 16-bit text: under
// code page 936 both show as the Chinese name, neither asks anything, and Save As keeps the
// name (as GBK bytes).
TEST_F(TextsAsTypedTest, ChineseNodeNamesShowAlikeAndSaveAsGbk) {
    ScopedCodePage chinese(936);
    const std::vector<std::uint8_t> gbk = FileWithNodeNamed(kGbkNodeName);
    const std::string gbkFile = WriteFile("gbk-node.chg", gbk);
    const std::string wideFile = WriteFile("wide-node.chg", WithWideText(gbk, kGbkNodeName, kWideNodeName));
    ASSERT_NE(StartWith(false), nullptr);
    for (const std::string& file : {gbkFile, wideFile}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(KeysOnTree());
        files.openPaths.push_back(file);
        input.Key('O', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return shell->Doc().GetPathName() == file; })) << "not opened";
        EXPECT_EQ(NodeLabel(1, 1), kChineseNodeName);
        EXPECT_EQ(project().m_Config[1].m_node[0].m_strName, kGbkNodeName);
    }

    const std::string saved = dir.File("saved.chg");
    files.savePaths.push_back(saved);
    std::vector<std::string> texts;
    AnswerBoxWithKey(dialogs, input, WXK_RETURN, &texts);  // "Saved successfully!"
    ASSERT_TRUE(KeysOnTree());
    input.Key('F', wxMOD_ALT);
    input.Key('A');  // Save AS(&A)...
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); })) << "no message box";
    EXPECT_EQ(texts, std::vector<std::string>{"Saved successfully!"});
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_EQ(ReadFileBytes(saved, bytes, error), FileRead::Done) << error;
    const ProjectFileReadResult read = ReadProjectFile(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.project.config[1].m_node[0].m_strName, kGbkNodeName);
    EXPECT_TRUE(KeysOnTree());
}

// Under code page 1252 the 16-bit Chinese name cannot be held: the open says so first,
// naming the code page. Cancel leaves everything as it was; OK opens with "??-1".
TEST_F(TextsAsTypedTest, ASixteenBitTextTheCodePageCannotHoldIsReportedOnOpen) {
    ScopedCodePage western(1252);
    const std::string wideFile = WriteFile(
        "wide-node.chg", WithWideText(FileWithNodeNamed(kGbkNodeName), kGbkNodeName, kWideNodeName));
    ASSERT_NE(StartWith(false), nullptr);
    const std::string before = NodeLabel(1, 1);
    const std::string title = Title();

    struct Step {
        const char* name;
        int key;
        bool opened;
    } steps[] = {{"Escape: Cancel", WXK_ESCAPE, false}, {"Return: OK", WXK_RETURN, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(KeysOnTree());
        files.openPaths.push_back(wideFile);
        std::vector<std::string> texts;
        AnswerBoxWithKey(dialogs, input, step.key, &texts);
        input.Key('O', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return dialogs.Done() && !DialogShown(); })) << "nothing was asked";
        EXPECT_EQ(texts, std::vector<std::string>{LostCharactersQuestion("wide-node.chg", 1252)});
        EXPECT_EQ(NodeLabel(1, 1), step.opened ? "?\?-1" : before);
        EXPECT_EQ(Title(), step.opened ? "wide-node.chg - Brackwell" : title);
        EXPECT_EQ(shell->Doc().GetPathName(), step.opened ? wideFile : "");
        EXPECT_TRUE(KeysOnTree());
    }

    // A file named on the command line is asked about too, before the main window shows; the
    // question names it, as typed.
    const std::string named = "Pr\u00FCfstand \u6F22\u5B57.chg";
    const std::string namedFile =
        WriteFile(named, WithWideText(FileWithNodeNamed(kGbkNodeName), kGbkNodeName, kWideNodeName));
    Stop();
    boxes.SetParent(nullptr);  // as in the program: the prompt gets its window after start-up
    ShellServices services = Services();
    services.prompt = &boxes;
    shell = std::make_unique<AppShell>(std::move(services));
    shell->SetProjectBuilder(BuildNewProject);
    std::vector<std::string> texts;
    dialogs.Then(DialogScript::ChooseModel(0));
    AnswerBoxWithKey(dialogs, input, WXK_RETURN, &texts);
    ASSERT_TRUE(shell->Start({namedFile}));
    EXPECT_EQ(texts, std::vector<std::string>{LostCharactersQuestion(named, 1252)});
    EXPECT_EQ(NodeLabel(1, 1), "?\?-1");
    EXPECT_EQ(Title(), named + " - Brackwell");
}

// The replace question of the save dialogs names the file as typed. The name reaches GTK's
// save dialog as a user pastes it (Ctrl+V into the name field; CJK letters have no keys on
// the test display), without the extension that Export EXCEL adds to it.
TEST_F(TextsAsTypedTest, TheReplaceQuestionNamesTheFileAsTyped) {
    const ScopedEnvironment noOpen(kNoOpenVariable, "1");
    const std::string name = "\xE6\xBC\xA2\xE5\xAD\x97 \xCE\x88\xCF\x81\xCE\xB3\xCE\xBF";  // 漢字 Έργο
    const std::string existing = dir.File(name + ".xlsx");
    TempDir::Write(existing, "old");
    WxFileChooser chooser{prompt};
    ShellServices services = Services();
    services.files = &chooser;
    MainFrame* frame = Launch(0, {}, std::move(services), BuildNewProject);
    ASSERT_NE(frame, nullptr);
    chooser.SetParent(frame);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); })) << "the display gives the window no keyboard";
    ASSERT_TRUE(KeysOnTree());
    prompt = ScriptedPrompt({PromptAnswer::Yes});

    bool typed = false;
    const unsigned long main = ActiveWindow::Now().id;
    dialogs.Then([&](wxDialog& dialog) {
        if (!PumpUntil([&] { return ActiveWindow::Now().id != main && ActiveWindow::Now().id != 0; })) {
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        const std::string pasted = dir.File(name);
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(pasted)));
            wxTheClipboard->Close();
        }
        input.Key('A', wxMOD_CONTROL);
        input.Key('V', wxMOD_CONTROL);
        // GTK completes the name of the workbook that exists and selects what it added; the
        // user takes that away again.
        const auto completed = [&] {
            const std::string text = NameFieldText(dialog);
            return text.size() > pasted.size() && text.compare(0, pasted.size(), pasted) == 0;
        };
        if (PumpUntil(completed, seconds(3))) input.Key(WXK_DELETE);
        typed = PumpUntil([&] { return NameFieldText(dialog) == pasted; }, seconds(3));
        for (int presses = 0; presses < 2 && dialog.IsModal(); ++presses) {
            input.Key(WXK_RETURN);
            // A Return that only closes GTK's list of completions leaves the dialog up.
            PumpUntil([&] { return !dialog.IsModal(); }, seconds(3));
        }
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    dialogs.Then([](wxDialog&) {});  // GTK's dialog passes the hook twice
    input.Key('T', wxMOD_ALT);
    input.Key('O');  // Export EXCEL(&O)
    ASSERT_TRUE(PumpUntil([&] { return dialogs.Done(); }));
    ASSERT_TRUE(typed) << "the name never stood in the save dialog's name field";
    ASSERT_EQ(prompt.asked.size(), 1u) << "the dialog returned no name to complete";
    EXPECT_EQ(prompt.asked[0].id, AppText::ReplaceQuestion);
    EXPECT_EQ(prompt.asked[0].text, name + ".xlsx already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(TempDir::Read(existing).substr(0, 2), "PK");  // Yes: the workbook replaced it
    EXPECT_TRUE(KeysOnTree());
}

// The program reads the locale's variables but never switches its own C locale, and the
// toolkit's start-up does not either: what it writes is the same under every locale. Run by
// ProgramLocale.AFileSavedUnderAGermanLocaleIsTheOneSavedUnderC in a process of its own,
// whose toolkit starts under the locale given; saves the example project to BRACKWELL_SAVE_TO.
TEST_F(TextsAsTypedTest, DISABLED_SavesTheExampleUnderTheLocaleOfTheEnvironment) {
    const char* target = std::getenv("BRACKWELL_SAVE_TO");
    ASSERT_NE(target, nullptr);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(wxString::Format("%.1f", 1.5), "1.5");
    ASSERT_NE(StartWith(true), nullptr);
    ASSERT_TRUE(KeysOnTree());
    files.savePaths.push_back(target);
    input.Key('S', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return shell->Doc().GetPathName() == target; })) << "not saved";
}

TEST(ProgramLocale, AFileSavedUnderAGermanLocaleIsTheOneSavedUnderC) {
    TempDir dir;
    // The German locale is made for the test: the machine may have no locale but C.
    const std::string locales = dir.File("locales");
    const CommandRun made = RunCommand("mkdir -p '" + locales + "' && localedef -i de_DE -f UTF-8 '" +
                                       locales + "/de_DE.UTF-8' 2>&1");
    if (made.status != 0) GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here: " << made.out;
    std::string saved[2];
    const char* const locale[2] = {"C", "de_DE.UTF-8"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(locale[i]);
        const std::string file = dir.File(std::string("saved-") + locale[i] + ".chg");
        const CommandRun child = RunCommand(
            "env -u LANG -u LC_CTYPE LOCPATH='" + locales + "' LC_ALL=" + locale[i] + " BRACKWELL_SAVE_TO='" +
            file + "' /proc/" + std::to_string(::getpid()) +
            "/exe --gtest_also_run_disabled_tests "
            "--gtest_filter=TextsAsTypedTest.DISABLED_SavesTheExampleUnderTheLocaleOfTheEnvironment 2>&1");
        ASSERT_EQ(child.status, 0) << child.out;
        saved[i] = TempDir::Read(file);
        ASSERT_FALSE(saved[i].empty()) << child.out;
    }
    EXPECT_TRUE(saved[0] == saved[1])
        << "the file saved under de_DE.UTF-8 differs from the one saved under C";
}

TEST(WxText, ProjectTextsGoThroughTheCodePage) {
    struct Case {
        int page;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {1252, "A\xE4\x80", "A\xC3\xA4\xE2\x82\xAC"},  // a-umlaut, euro sign
        {1252, "\x81", "\xC2\x81"},                    // a byte Windows-1252 leaves undefined
        {936, kGbkNodeName, kChineseNodeName},
        {1253, "\xCA\xFC\xEC\xE2\xEF\xF2", "\xCE\x9A\xCF\x8C\xCE\xBC\xCE\xB2\xCE\xBF\xCF\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ScopedCodePage page(c.page);
        EXPECT_EQ(std::string(ToWx(c.bytes).utf8_str()), c.shown);
        EXPECT_EQ(FromWx(wxString::FromUTF8(c.shown)), c.bytes);
    }
    ScopedCodePage western(1252);
    EXPECT_EQ(FromWx(wxString::FromUTF8("\xE2\x98\x83")), "?");  // a snowman has no byte
}

// A text shown and left as it was gives back the stored bytes, also those that are no
// character of the code page (shown as U+FFFD); an edited one is converted.
TEST(WxText, AnUnchangedTextKeepsItsBytes) {
    ScopedCodePage chinese(936);
    const std::string stored = "A\xFF\xBD\xDA";  // 0xFF starts no GBK character
    const wxString shown = ToWx(stored);
    EXPECT_EQ(std::string(shown.utf8_str()), "A\xEF\xBF\xBD\xE8\x8A\x82");
    EXPECT_EQ(FromWx(shown, stored), stored);
    EXPECT_EQ(FromWx(shown + "1", stored),
              "A?\xBD\xDA"
              "1");
}

// File names and messages are UTF-8, never project texts; bytes that are not UTF-8 show as
// octal escapes instead of emptying the text.
TEST(WxText, FileNamesAndMessagesShowAsTheyAre) {
    ScopedCodePage chinese(936);
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"/tmp/Pr\xC3\xBC"
         "f/\xE6\xBC\xA2\xE5\xAD\x97.chg",
         "/tmp/Pr\xC3\xBC"
         "f/\xE6\xBC\xA2\xE5\xAD\x97.chg"},
        {"/tmp/\xFF"
         "x.chg",
         "/tmp/\\377x.chg"},
        {"You can choose the \xE2\x80\x9CUser Config\".", "You can choose the \xE2\x80\x9CUser Config\"."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(PathToWx(c.text).utf8_str()), c.shown);
        EXPECT_EQ(std::string(ShownToWx(c.text).utf8_str()), c.shown);
    }
    EXPECT_EQ(PathFromWx(wxString::FromUTF8("/tmp/\xE6\xBC\xA2.chg")), "/tmp/\xE6\xBC\xA2.chg");
}

}  // namespace

namespace {

// The program itself, run as a user runs it, with the environment given and the rest of the
// test's (its display, its sanitizers), in a profile folder of its own. Killed when it ends.
class ProgramRun {
public:
    ProgramRun(const std::vector<std::string>& arguments, const std::vector<std::string>& locale,
               const std::string& home) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            const bool localeVariable = text.rfind("LANG", 0) == 0 || text.rfind("LC_", 0) == 0;
            const bool profile = text.rfind("HOME=", 0) == 0 || text.rfind("XDG_CONFIG_HOME=", 0) == 0;
            if (!localeVariable && !profile) environment.push_back(text);
        }
        environment.insert(environment.end(), locale.begin(), locale.end());
        environment.push_back("HOME=" + home);
        environment.push_back("XDG_CONFIG_HOME=" + home);
        std::vector<std::string> argv{BRACKWELL_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_pid = Spawn(argv, environment);
    }
    ~ProgramRun() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return m_pid > 0; }

private:
    static pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment) {
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (std::string& text : texts) list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<char*> args = pointers(argv), env = pointers(environment);
        pid_t pid = 0;
        return ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) == 0 ? pid : -1;
    }

    pid_t m_pid = -1;
};

// The active window's title once it reads `expected`, or what it reads after a bounded wait.
std::string ActiveTitle(const std::string& expected) {
    PumpUntil([&] { return ActiveWindow::Now().title == expected; }, seconds(30));
    return ActiveWindow::Now().title;
}

// A file named on the command line is the user's bytes under every locale: under C, whose
// character set is ASCII, with no locale variable at all (a service, a bare remote shell), and a
// name that is no UTF-8 under a UTF-8 locale, the file opens and the title names it (octal
// escapes for bytes that are no UTF-8); a name that is no file still fails as it should.
TEST(ProgramCommandLine, OpensTheNamedFileUnderEveryLocale) {
    TempDir dir;
    const std::string name = "Pr\u00FCfstand \u00E4\u00F6\u00FC \u6F22\u5B57.chg";
    const std::string latin1 = "Pr\374fstand.chg";  // Latin-1
    for (const std::string& file : {name, latin1})
        TempDir::Write(dir.File(file), TempDir::Read(TEST_DATA_DIR "/sample.chg"));
    struct Case {
        const char* name;
        std::vector<std::string> locale;
        std::string file;
        std::string title;  // empty: the file cannot be opened
    } cases[] = {
        {"LANG=C", {"LANG=C"}, dir.File(name), name + " - Brackwell"},
        {"no locale variable", {}, dir.File(name), name + " - Brackwell"},
        {"LANG=C.UTF-8, a Latin-1 name", {"LANG=C.UTF-8"}, dir.File(latin1), "Pr\\374fstand.chg - Brackwell"},
        {"LC_ALL=C, a name that is no file", {"LC_ALL=C"}, dir.File("Pr\u00FCfung.chg"), ""},
    };
    RealInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun program({c.file}, c.locale, dir.path());
        ASSERT_TRUE(program.Started());
        ASSERT_EQ(ActiveTitle("Device Select"), "Device Select") << "the model choice never came";
        input.Key(WXK_RETURN);
        if (!c.title.empty()) {
            EXPECT_EQ(ActiveTitle(c.title), c.title);
        } else {
            // "Failed to open document.", then the new project under the product's title.
            ASSERT_EQ(ActiveTitle("Brackwell"), "Brackwell") << "no message came";
            input.Key(WXK_RETURN);
            EXPECT_EQ(ActiveTitle("Gateway Configuration Software Corvalis"),
                      "Gateway Configuration Software Corvalis");
        }
    }
}

}  // namespace
