#include "app/BottomBar.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <utility>

#include "platform/ui/FramedPage.h"
#include "platform/ui/PageBrowser.h"
#include "platform/ui/WindowTree.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"

// A page of the bar. The toolkit gives a page the keyboard focus whenever the notebook
// changes to it; a change the program makes (help shown for a grid click) must leave the
// focus with the user's window. A click or a key in the page still focuses it.
template <class Window>
class BottomBar::QuietPage : public Window {
public:
    template <class... Args>
    QuietPage(const bool& changingPage, Args&&... args)
        : Window(std::forward<Args>(args)...), m_changingPage(changingPage) {}
    void SetFocus() override {
        if (!m_changingPage) Window::SetFocus();
    }

private:
    const bool& m_changingPage;
};

BottomBar::BottomBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    m_tabs = new wxNotebook(this, IDC_TABS, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);

    auto* infoPage = new QuietPage<FramedPage>(m_changingPage, m_tabs);
    m_info = new wxTextCtrl(infoPage, IDC_INFO, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SIMPLE | wxVSCROLL);
    m_info->SetFont(wxFontInfo(12).FaceName("Times New Roman"));
    infoPage->SetContent(m_info);
    m_info->Bind(wxEVT_KEY_DOWN, &BottomBar::OnInfoKey, this);
    m_changingPage = true;
    m_tabs->AddPage(infoPage, "Info");
    m_changingPage = false;

    // The browser keeps its size; the page clips it.
    auto* newsFrame = new QuietPage<FramedPage>(m_changingPage, m_tabs);
    m_newsPage = new wxPanel(newsFrame, IDC_NEWS_PAGE);
    newsFrame->SetContent(m_newsPage);
    m_browser = new PageBrowser(m_newsPage, IDC_NEWS_BROWSER, wxPoint(0, 0), wxSize(1920, 200));
    m_tabs->AddPage(newsFrame, ShownToWx(LoadString(AppText::News)));

    m_browser->Bind(wxEVT_LEFT_DOWN, &BottomBar::OnNewsClick, this);
    m_browser->Bind(wxEVT_LEFT_DCLICK, &BottomBar::OnNewsClick, this);
    m_newsPage->Bind(wxEVT_LEFT_DOWN, &BottomBar::OnNewsClick, this);
    newsFrame->Bind(wxEVT_LEFT_DOWN, &BottomBar::OnNewsClick, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tabs, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_IDLE, &BottomBar::OnIdle, this);
    Bind(wxEVT_CHAR_HOOK, &BottomBar::OnCharHook, this);
    // The user's own choice of tab is the page wanted from then on.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        if (!m_changingPage && event.GetEventObject() == m_tabs) m_wantedPage = event.GetSelection();
    });
}

void BottomBar::SelectPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs->GetPageCount())) return;
    m_wantedPage = index;
    // A hidden notebook that changes its page sends focus events to windows that are not
    // on screen (GTK criticals): the change waits until the bar is shown again. Before the
    // bar first comes on screen nothing is realised yet, and the page changes at once.
    if (IsShownOnScreen() || !m_seenOnScreen) ShowWantedPage();
}

int BottomBar::SelectedPage() const {
    return m_wantedPage;
}

void BottomBar::ShowWantedPage() {
    if (m_wantedPage == m_tabs->GetSelection()) return;
    m_changingPage = true;
    m_tabs->ChangeSelection(static_cast<size_t>(m_wantedPage));
    m_changingPage = false;
}

void BottomBar::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (IsShownOnScreen()) m_seenOnScreen = true;
    if (m_wantedPage != m_tabs->GetSelection() && IsShownOnScreen()) ShowWantedPage();
}

void BottomBar::OnCharHook(wxKeyEvent& event) {
    // Ctrl+Page Up and Ctrl+Page Down on the page in front show the page before or after it, the
    // first after the last, as the tabs themselves do; the keys go with it.
    const int key = event.GetKeyCode();
    const bool pageKey =
        key == WXK_PAGEUP || key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEUP || key == WXK_NUMPAD_PAGEDOWN;
    const int count = static_cast<int>(m_tabs->GetPageCount());
    if (!pageKey || event.GetModifiers() != wxMOD_CONTROL || count == 0 ||
        !IsWithin(wxWindow::FindFocus(), m_tabs->GetCurrentPage())) {
        event.Skip();
        return;
    }
    const bool back = key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP;
    m_wantedPage = (m_tabs->GetSelection() + (back ? count - 1 : 1)) % count;
    m_tabs->SetSelection(static_cast<size_t>(m_wantedPage));
    FocusPage();
}

void BottomBar::OnInfoKey(wxKeyEvent& event) {
    // A help text is read, never edited: the arrows and page keys scroll it.
    if (event.GetModifiers() != wxMOD_NONE) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            m_info->ScrollLines(-1);
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            m_info->ScrollLines(1);
            break;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            m_info->ScrollPages(-1);
            break;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            m_info->ScrollPages(1);
            break;
        default:
            event.Skip();
    }
}

void BottomBar::SetInfoText(const std::string& text) {
    m_info->ChangeValue(ShownToWx(text));
}

std::string BottomBar::InfoText() const {
    return ShownFromWx(m_info->GetValue());
}

wxWindow* BottomBar::NewsWindow() const {
    return m_browser;
}

void BottomBar::FocusPage() {
    if (m_tabs->GetSelection() == NewsPage)
        m_browser->SetFocus();
    else
        m_info->SetFocus();
}

void BottomBar::ShowLocalPage(const std::string& path) {
    m_browser->ShowFile(path);
}

void BottomBar::ShowOnlinePage(const std::string& url, const std::string& html) {
    m_browser->ShowText(url, html);
}

const std::string& BottomBar::CurrentAddress() const {
    return m_browser->Address();
}

void BottomBar::OnNewsClick(wxMouseEvent&) {
    if (m_onNewsClick) m_onNewsClick();
}
