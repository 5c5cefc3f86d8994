#include "app/AboutDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "platform/OpenUrlError.h"
#include "platform/ProgramFolder.h"
#include "platform/SiteAddress.h"
#include "platform/UrlOpener.h"
#include "platform/UserPrompt.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"
#include "res/Version.h"

namespace {

// Places in dialog units, as a dialog template gives them.
const wxSize kDialogSize(201, 118);
const wxPoint kLogoPos(122, 20);
const wxSize kLogoSize(15, 15);
const wxPoint kCloseButtonPos(76, 98);
const wxSize kCloseButtonSize(50, 14);
constexpr int kTextLeft = 10;
constexpr int kLineHeight = 10;

// The logo's place: a picture, no stop of the keyboard, which would show nothing there.
class LogoPlace : public wxWindow {
public:
    LogoPlace(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, id, pos, size) {
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
};

}  // namespace

const wxColour AboutDialog::kLinkColour(0, 0, 238);
const wxColour AboutDialog::kVisitedColour(85, 26, 139);

AboutDialog::AboutDialog(wxWindow* parent, const AboutSources& sources)
    : wxDialog(parent, IDD_ABOUTBOX, "About Software Corvalis"),
      m_urls(sources.urls),
      m_prompt(sources.prompt) {
    SetFont(wxFontInfo(10).FaceName("Times New Roman"));
    SetClientSize(ConvertDialogToPixels(kDialogSize));

    // Each line is as wide as the box inside its margins (the version line stops short of the
    // logo), as a dialog template gives it.
    auto text = [this](int top, const wxString& label, int width = kDialogSize.x - 2 * kTextLeft) {
        return new wxStaticText(this, wxID_ANY, label, ConvertDialogToPixels(wxPoint(kTextLeft, top)),
                                ConvertDialogToPixels(wxSize(width, kLineHeight)), wxST_NO_AUTORESIZE);
    };
    text(8, ShownToWx(LoadString(AppText::MainCaption)));
    text(20, wxString("Version ") + kProgramVersion, kLogoPos.x - kTextLeft - 4);
    text(36, ShownToWx(LoadString(AppText::MakerName)));
    text(47, ShownToWx(LoadString(AppText::MakerSales)));
    text(57, ShownToWx(LoadString(AppText::MakerSupport)));
    wxStaticText* visitLine = text(70, "More technical information, please visit:");

    // The link's text and address are the same; without a site there is no link line. The
    // generic control draws the link colours itself (GTK's own link keeps the theme's).
    if (const std::optional<SiteAddress> site = ParseSiteAddress(sources.siteAddress)) {
        const wxString url = wxString::FromUTF8(site->base);
        m_link = new wxGenericHyperlinkCtrl(this, IDC_LINK, url, url,
                                            ConvertDialogToPixels(wxPoint(kTextLeft, 81)), wxDefaultSize,
                                            wxHL_ALIGN_LEFT | wxBORDER_NONE);
        m_link->SetNormalColour(kLinkColour);
        m_link->SetVisitedColour(kVisitedColour);
        m_link->SetHoverColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        m_link->SetToolTip(url);
    } else {
        visitLine->Hide();
    }

    m_logoPlace =
        new LogoPlace(this, IDC_LOGO, ConvertDialogToPixels(kLogoPos), ConvertDialogToPixels(kLogoSize));
    LoadLogo(sources.programFolder);
    // The logo keeps its own size, top-left in its place; what does not fit is clipped.
    m_logoPlace->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_logoPlace);
        if (m_logo.IsOk()) dc.DrawBitmap(m_logo, 0, 0, true);
    });

    auto* close = new wxButton(this, wxID_OK, "Close", ConvertDialogToPixels(kCloseButtonPos),
                               ConvertDialogToPixels(kCloseButtonSize));
    close->SetDefault();
    // The box opens with the keys on Close, where they show.
    close->SetFocus();

    Bind(wxEVT_HYPERLINK, &AboutDialog::OnLinkClicked, this, IDC_LINK);
    CentreOnParent();
}

void AboutDialog::LoadLogo(const std::string& folder) {
    m_logo = wxBitmap();
    const wxString path(FileBesideProgram(folder, kLogoFile).c_str(), wxConvFile);
    if (!wxFileName::FileExists(path)) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;  // an unreadable file just leaves the box without a logo
    wxImage image;
    if (image.LoadFile(path, wxBITMAP_TYPE_PNG)) m_logo = wxBitmap(image);
}

void AboutDialog::OnLinkClicked(wxHyperlinkEvent& event) {
    // Handled here, so the control never starts a browser of its own.
    const std::string url(event.GetURL().utf8_str());
    int code = kOpenUrlNoAssociation;
    if (m_urls) {
        wxBusyCursor busy;
        code = m_urls->Open(url);
    }
    const bool opened = OpenUrlSucceeded(code);
    m_link->SetVisited(opened);
    m_link->SetForegroundColour(opened ? kVisitedColour : kLinkColour);
    m_link->Refresh();
    if (opened) return;
    wxBell();
    if (m_prompt) m_prompt->MessageText(OpenUrlErrorText(code));
}
