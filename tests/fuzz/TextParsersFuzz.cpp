// The readers of texts that users type and that the per-user profile holds: number
// texts, IPv4 addresses, hex pairs (also through the User Config frame dialog's
// checks), the product site address and the gateway's guard values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "editor/CanonicalText.h"
#include "editor/HexPairText.h"
#include "editor/UserFrameForm.h"
#include "editor/UserFrameValidation.h"
#include "model/NumberText.h"
#include "platform/CodePage.h"
#include "platform/Ipv4Text.h"
#include "platform/SiteAddress.h"
#include "transfer/TransferSettings.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void Numbers(const std::string& text) {
    const std::int64_t decimal = ParseDecimal(text);
    Require(HasDecimalDigits(text) || decimal == 0);
    Require(ParseDecimal(FormatDecimal(decimal)) == decimal);
    const std::int64_t hex = ParseHex(text);
    Require(HasHexDigits(text) || hex == 0);
    if (hex >= 0) Require(ParseHex(FormatHex(hex)) == hex);
    IsCanonicalDecimal(text);
    IsCanonicalHex(text);
}

void Addresses(const std::string& text) {
    IsValidIPAddress(text);
    const auto address = ParseIpv4Address(text);
    if (!address) return;
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", (*address)[0], (*address)[1], (*address)[2],
                  (*address)[3]);
    Require(IsValidIPAddress(dotted));
    Require(ParseIpv4Address(dotted) == address);
}

void HexPairs(const std::string& text) {
    const int length = static_cast<int>(text.size());
    const std::vector<std::uint8_t> bytes = ParseHexPairs(text, length);
    const std::string formatted = FormatHexPairs(bytes.data(), static_cast<int>(bytes.size()));
    if (!PassesHexPairRule(text, 0, length)) return;
    std::string expected;
    for (const char c : text) expected += c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    if (!expected.empty() && expected.back() != ' ') expected += ' ';
    Require(formatted == expected);
}

// Every edit of both sides of the Command Parameters dialog holds the text; the
// checks correct it and the form packs into a frame record and back.
void FrameDialog(const std::string& text) {
    UserFrameForm form;
    for (UserFrameSideForm* side : {&form.request, &form.response}) {
        side->headerOn = side->dataOn = side->constantOn = side->checkOn = side->tailOn = true;
        side->unitBytes = text.size() % 2 == 0;
        side->header = side->address = side->bytes = side->bits = side->offset = side->constant = side->tail =
            text;
    }
    RememberedTexts remembered;
    remembered.RememberAll(form);
    ValidateAll(form, remembered);
    FrameBytes record{};
    PackForm(form, 1, record);
    FormFromRecord(record);
}

void Site(const std::string& text) {
    const auto site = ParseSiteAddress(text);
    if (!site) return;
    const auto again = ParseSiteAddress(site->base);
    Require(again && again->base == site->base);
    for (const std::string& url : {NewsPageUrl(*site), ProductsUrl(*site), ProductPageUrl(*site, 0)})
        Require(url.rfind(site->base, 0) == 0);
}

void Guards(const std::string& text) {
    const TransferSettings settings = TransferSettingsFromTexts(text, text);
    Require(IsValidRestartGuardWord(settings.RestartGuardWord));
}

// One code page per input: project bytes always show as UTF-8, Windows-1252 bytes come back
// as they were, and a character becomes at most two bytes.
void CodePageTexts(const std::uint8_t* data, std::size_t size) {
    const std::span<const int> pages = SupportedCodePages();
    const int page = pages[size % pages.size()];
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = ShownText(bytes, page);
    Require(ValidShownText(shown) == shown);
    if (page == kWesternCodePage) Require(ProjectText(shown, page).bytes == bytes);
    Require(ProjectText(bytes, page).bytes.size() <= 2 * size);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    Require(ProjectTextFromUtf16(units, page).bytes.size() <= 2 * units.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Numbers(text);
    Addresses(text);
    HexPairs(text);
    FrameDialog(text);
    Site(text);
    Guards(text);
    CodePageTexts(data, size);
    return 0;
}
