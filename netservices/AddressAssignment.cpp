/*
 * Assigns IP parameters and a station name over DCP to the device that TakeDevice made the target,
 * and sends every frame to it on its own adapter. OnOK checks the name and then runs
 * ApplySettings: it parses the address texts, sends an Identify and pauses, and walks past
 * addresses that ARP shows in use. It then sends the IP Set, a second Identify and the name Set,
 * and ends with one message. AssignIpParameters and AssignStationName each run one half alone.
 */
#include "netservices/AddressAssignment.h"

#include <thread>

#include "netservices/DcpFrames.h"
#include "netservices/SendRawFrame.h"
#include "netservices/StationName.h"
#include "res/NetText.h"

namespace {

// One full turn of the last octet.
constexpr int kMaxProbes = 256;

}  // namespace

void TakeEthernetTexts(Project& project, const std::string& ip, const std::string& mask,
                       const std::string& gateway) {
    FIELDBUS& bus = project.m_FieldBus;
    // When all three texts already match, nothing is written, so taking the same values again
    // leaves ConfigModified as it was.
    if (bus.m_strIpAddress == ip && bus.m_strSubnetMask == mask && bus.m_strGateway == gateway) return;
    bus.m_strIpAddress = ip;
    bus.m_strSubnetMask = mask;
    bus.m_strGateway = gateway;
    project.m_State.ConfigModified = true;
}

AddressAssignment::AddressAssignment(RawEthernet& raw, UserPrompt& prompt, const NetTiming& timing)
    : m_raw(raw), m_prompt(prompt), m_timing(timing), m_probe(raw, timing.arpTimeout) {}

bool AddressAssignment::Send(ByteView frame) {
    // With no target, nothing goes out and the result is false; otherwise the frame leaves on the
    // adapter that found the target.
    return m_target && SendRawFrame(m_raw, m_target->adapter, frame);
}

bool AddressAssignment::TakeDevice(const DcpDevice& device, Project& project, AssignmentFields& fields) {
    // The target is set first because Send needs its adapter. Fields and project are touched only
    // once the Get went out.
    m_target = device;
    if (!Send(BuildDcpGetRequest(device.mac, device.adapterMac))) {
        m_prompt.Message(NetText::SendFailure);
        return false;
    }
    fields = {device.ip, device.mask, device.gateway, device.stationName};
    TakeEthernetTexts(project, device.ip, device.mask, device.gateway);
    return true;
}

bool AddressAssignment::OnLeaveName(const std::string& name) {
    const int fault = CheckStationNameOnLeave(name);
    if (fault) m_prompt.Message(fault);
    return fault == 0;
}

AddressAssignment::Result AddressAssignment::OnOK(AssignmentFields& fields, Project& project) {
    // A nonzero result is the message id of the broken rule; then nothing is sent and both flags
    // of the Result stay false.
    if (const int fault = CheckStationName(fields.name)) {
        m_prompt.Message(fault);
        return {};
    }
    return ApplySettings(fields, project);
}

std::optional<AddressAssignment::Addresses> AddressAssignment::ParseAddresses(
    const AssignmentFields& fields) {
    const auto ip = ParseDottedIpv4(fields.ip);
    if (!ip) {
        m_prompt.Message(NetText::IpAddressWrong);
        return std::nullopt;
    }
    // Checked before anything goes out, so a wrong mask cannot end the run half done.
    const auto mask = ParseDottedIpv4(fields.mask);
    const auto gateway = ParseDottedIpv4(fields.gateway);
    if (!mask || !gateway) {
        m_prompt.Message(NetText::MaskOrGatewayWrong);
        return std::nullopt;
    }
    return Addresses{*ip, *mask, *gateway};
}

bool AddressAssignment::SendIdentify(std::chrono::milliseconds pause) {
    // Checking m_target here lets FindFreeAddress, SetIpParameters and SetStationName dereference
    // it unchecked, since they run only after this returned true. The pause follows only a send
    // that went out.
    if (!m_target || !Send(BuildDcpIdentifyAllRequest(m_target->mac, m_target->adapterMac))) {
        m_prompt.Message(NetText::SendFailure);
        return false;
    }
    std::this_thread::sleep_for(pause);
    return true;
}

AddressAssignment::Walk AddressAssignment::FindFreeAddress(Ipv4Bytes& ip) {
    bool agreed = false;
    // Example: the walk starts at x.x.x.254, which another host holds. The user agrees once, and
    // .255 is held too. The octet wraps to .0, which is free, so ip ends at .0 after three probes.
    for (int probes = 1;; ++probes) {
        const ArpProbe::Result answer =
            m_probe.FindHolder(m_target->adapter, m_target->adapterMac, ip, m_target->mac);
        if (!answer.sent) return Walk::Failed;
        if (!answer.holder) return Walk::Free;
        if (!agreed && !m_prompt.Confirm(NetText::AddressInUse)) return Walk::Cancelled;
        agreed = true;
        // The 256th probe reaches the last untried value of the octet (the start minus one), so
        // each value was probed once; ip is left there.
        if (probes == kMaxProbes) return Walk::Exhausted;
        ++ip[3];  // 255 wraps to 0; the other octets stay
    }
}

bool AddressAssignment::SetIpParameters(const Addresses& a, AssignmentFields& fields, Project& project) {
    // The field shows the address in use even when the Set cannot go out.
    fields.ip = FormatIpv4(a.ip);
    if (!Send(BuildDcpSetIpRequest(m_target->mac, m_target->adapterMac, a.ip, a.mask, a.gateway)))
        return false;
    // Strictly parsed texts are already in their shown form.
    TakeEthernetTexts(project, fields.ip, fields.mask, fields.gateway);
    return true;
}

bool AddressAssignment::SetStationName(const std::string& name) {
    const auto frame = BuildDcpSetNameRequest(m_target->mac, m_target->adapterMac, name);
    return frame && Send(*frame);
}

AddressAssignment::Result AddressAssignment::ApplySettings(AssignmentFields& fields, Project& project) {
    Result result;
    const auto addresses = ParseAddresses(fields);
    // A bad address text or a failed Identify ends the run before any Set, each having shown its
    // own message.
    if (!addresses || !SendIdentify(m_timing.assignIdentifyPause)) return result;
    Addresses use = *addresses;
    switch (FindFreeAddress(use.ip)) {
        case Walk::Free:
            break;
        case Walk::Cancelled:
            return result;
        case Walk::Failed:
            m_prompt.Message(NetText::SendFailure);
            return result;
        case Walk::Exhausted:
            m_prompt.Message(NetText::NoFreeAddress);
            return result;
    }
    result.ipSent = SetIpParameters(use, fields, project);
    // The second Identify runs even when the IP Set failed. If it cannot go out, only its
    // send-failure message shows and the result keeps ipSent.
    if (!SendIdentify(m_timing.assignIdentifyPause)) return result;
    result.nameSent = SetStationName(fields.name);
    if (result.ipSent)
        m_prompt.Message(result.nameSent ? NetText::SetBoth : NetText::SetParametersOnly);
    else
        m_prompt.Message(result.nameSent ? NetText::SetNameOnly : NetText::SetNeither);
    return result;
}

AddressAssignment::Result AddressAssignment::AssignIpParameters(AssignmentFields& fields, Project& project) {
    Result result;
    const auto addresses = ParseAddresses(fields);
    if (!addresses || !SendIdentify(m_timing.dcpSetPause)) return result;
    Addresses use = *addresses;
    const Walk walk = FindFreeAddress(use.ip);
    if (walk == Walk::Cancelled) return result;
    if (walk == Walk::Exhausted) {
        m_prompt.Message(NetText::NoFreeAddress);
        return result;
    }
    // A Failed walk sends nothing and falls through to AssignIpFailed, the same message as a Set
    // that did not go out.
    result.ipSent = walk == Walk::Free && SetIpParameters(use, fields, project);
    m_prompt.Message(result.ipSent ? NetText::AssignedIp : NetText::AssignIpFailed);
    return result;
}

AddressAssignment::Result AddressAssignment::AssignStationName(const AssignmentFields& fields) {
    Result result;
    // Same name rule as OnOK; no addresses are parsed and the project is not touched.
    if (const int fault = CheckStationName(fields.name)) {
        m_prompt.Message(fault);
        return result;
    }
    if (!SendIdentify(m_timing.dcpSetPause)) return result;
    result.nameSent = SetStationName(fields.name);
    m_prompt.Message(result.nameSent ? NetText::NameSet : NetText::NameSetFailed);
    return result;
}
