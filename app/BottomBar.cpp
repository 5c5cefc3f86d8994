#include "app/BottomBar.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/ui/PageBrowser.h"
#include "platform/ui/WxText.h"
#include "res/AppText.h"
#include "res/StringTable.h"

BottomBar::BottomBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    m_tabs = new wxNotebook(this, IDC_TABS, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);

    m_info = new wxTextCtrl(m_tabs, IDC_INFO, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SIMPLE | wxVSCROLL);
    m_info->SetFont(wxFontInfo(12).FaceName("Times New Roman"));
    m_tabs->AddPage(m_info, "Info");

    // The browser keeps its size; the page clips it.
    m_newsPage = new wxPanel(m_tabs, IDC_NEWS_PAGE);
    m_browser = new PageBrowser(m_newsPage, IDC_NEWS_BROWSER, wxPoint(0, 0), wxSize(1920, 200));
    m_tabs->AddPage(m_newsPage, ToWx(LoadString(AppText::News)));

    m_browser->Bind(wxEVT_LEFT_DOWN, &BottomBar::OnNewsClick, this);
    m_browser->Bind(wxEVT_LEFT_DCLICK, &BottomBar::OnNewsClick, this);
    m_newsPage->Bind(wxEVT_LEFT_DOWN, &BottomBar::OnNewsClick, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tabs, 1, wxEXPAND);
    SetSizer(sizer);
}

void BottomBar::SelectPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs->GetPageCount())) return;
    if (index != m_tabs->GetSelection()) m_tabs->ChangeSelection(static_cast<size_t>(index));
}

int BottomBar::SelectedPage() const {
    return m_tabs->GetSelection();
}

void BottomBar::SetInfoText(const std::string& text) {
    m_info->ChangeValue(ToWx(text));
}

std::string BottomBar::InfoText() const {
    return FromWx(m_info->GetValue());
}

wxWindow* BottomBar::NewsWindow() const {
    return m_browser;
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
