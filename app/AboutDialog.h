#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <string>

class UrlOpener;
class UserPrompt;
class wxGenericHyperlinkCtrl;
class wxHyperlinkEvent;

// What the About box shows and uses.
struct AboutSources {
    std::string programFolder;  // where the logo file is
    std::string siteAddress;    // the maker's web site; empty (or not an address) hides the link
    UrlOpener* urls = nullptr;
    UserPrompt* prompt = nullptr;
};

// Help > About: the product title and version, the maker, the web site as a link
// and the company logo.
class AboutDialog : public wxDialog {
public:
    static constexpr int IDD_ABOUTBOX = 100;
    static constexpr int IDC_LINK = 1035;
    static constexpr int IDC_LOGO = 1106;
    static constexpr const char* kLogoFile = "VelmoraCompany.png";
    static const wxColour kLinkColour;
    static const wxColour kVisitedColour;

    AboutDialog(wxWindow* parent, const AboutSources& sources);

    // None without a site.
    wxGenericHyperlinkCtrl* Link() const { return m_link; }
    // Not IsOk() when the logo file is missing or unreadable.
    const wxBitmap& Logo() const { return m_logo; }

private:
    void LoadLogo(const std::string& folder);
    void OnLinkClicked(wxHyperlinkEvent& event);

    UrlOpener* m_urls;
    UserPrompt* m_prompt;
    wxGenericHyperlinkCtrl* m_link = nullptr;
    wxWindow* m_logoPlace = nullptr;
    wxBitmap m_logo;
};
