#pragma once

#include <wx/html/htmlwin.h>

#include <string>

// A small browser for our own pages: links do not navigate, and the page itself
// fetches nothing but local files.
class PageBrowser : public wxHtmlWindow {
public:
    PageBrowser(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    // A page file beside the program; a missing or unreadable one shows a short notice.
    void ShowFile(const std::string& path);
    // A page fetched already (UTF-8, else Latin-1), shown under its address.
    void ShowText(const std::string& url, const std::string& html);
    // The file or address shown last.
    const std::string& Address() const { return m_address; }

    void OnLinkClicked(const wxHtmlLinkInfo&) override {}
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType, const wxString& url, wxString*) const override;

private:
    std::string m_address;
};
