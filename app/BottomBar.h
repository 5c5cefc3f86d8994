#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

class wxNotebook;
class wxTextCtrl;
class PageBrowser;

// The bar along the bottom of the main window: the "Info" page, where the editor
// writes help texts, and the "News" page, a small browser. Each page is framed while it has
// the keys; on it, as in any notebook, Ctrl+Page Up and Ctrl+Page Down show the other page.
class BottomBar : public wxPanel {
public:
    static constexpr int IDC_TABS = 1011;
    static constexpr int IDC_INFO = 1006;
    // The toolkit's ids of controls 65353 and 59648 (see ToolkitId).
    static constexpr int IDC_NEWS_PAGE = 65353 - 0x8000;
    static constexpr int IDC_NEWS_BROWSER = 59648 - 0x8000;
    enum Page { InfoPage = 0, NewsPage = 1 };

    explicit BottomBar(wxWindow* parent);

    // Shows a page; an index that names no page leaves the bar as it is. The keyboard
    // focus stays where it is. A bar that is not on screen changes its page once it is
    // shown again.
    void SelectPage(int index);
    // The page shown, or to be shown once the bar is on screen again.
    int SelectedPage() const;

    void SetInfoText(const std::string& text);
    std::string InfoText() const;
    wxTextCtrl* Info() const { return m_info; }
    wxWindow* NewsWindow() const;
    // Gives the keyboard to the page shown.
    void FocusPage();
    wxNotebook* Tabs() const { return m_tabs; }

    void ShowLocalPage(const std::string& path);
    // The on-line page, fetched already (the browser itself never goes on-line).
    void ShowOnlinePage(const std::string& url, const std::string& html);
    const std::string& CurrentAddress() const;

    // A click anywhere on the News page comes here and goes no further.
    void SetNewsClickHandler(std::function<void()> handler) { m_onNewsClick = std::move(handler); }

private:
    template <class Window>
    class QuietPage;

    void OnNewsClick(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnInfoKey(wxKeyEvent& event);
    void ShowWantedPage();

    wxNotebook* m_tabs = nullptr;
    wxTextCtrl* m_info = nullptr;
    wxPanel* m_newsPage = nullptr;
    PageBrowser* m_browser = nullptr;
    std::function<void()> m_onNewsClick;
    int m_wantedPage = InfoPage;
    // The bar is changing its page itself: its pages do not take the keyboard focus then.
    bool m_changingPage = false;
    // Its window (the main window or the floating one) has been on screen.
    bool m_seenOnScreen = false;
};
