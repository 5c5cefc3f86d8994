/*
 * Shows local page files or HTML that was fetched already in the toolkit's HTML window, and
 * remembers the address of the page shown last. OnOpeningURL lets through only file: addresses and
 * ones with no colon.
 */
#include "platform/ui/PageBrowser.h"

#include <wx/filename.h>
#include <wx/log.h>

PageBrowser::PageBrowser(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxHtmlWindow(parent, id, pos, size, wxHW_SCROLLBAR_AUTO) {}

wxHtmlOpeningStatus PageBrowser::OnOpeningURL(wxHtmlURLType, const wxString& url, wxString*) const {
    return url.StartsWith("file:") || !url.Contains(":") ? wxHTML_OPEN : wxHTML_BLOCK;
}

void PageBrowser::ShowFile(const std::string& path) {
    m_address = path;
    const wxString file(path.c_str(), wxConvFile);
    bool shown = false;
    if (wxFileName::FileExists(file)) {
        wxLogNull quiet;  // a broken page is shown as it is, without a log window
        shown = LoadFile(wxFileName(file));
    }
    if (!shown) SetPage("<html><body><p>The page cannot be displayed.</p><p>" + file + "</p></body></html>");
}

void PageBrowser::ShowText(const std::string& url, const std::string& html) {
    m_address = url;
    wxString page = wxString::FromUTF8(html);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a non-empty input that
    // came back empty is read again as Latin-1.
    if (page.empty() && !html.empty()) page = wxString(html.data(), wxConvISO8859_1, html.size());
    SetPage(page);
}
