#pragma once

#include <optional>
#include <string>

#include "model/DcpDevice.h"
#include "model/Project.h"
#include "netservices/ArpProbe.h"
#include "netservices/NetTiming.h"
#include "platform/Ipv4Text.h"
#include "platform/RawEthernet.h"
#include "platform/UserPrompt.h"
#include "transfer/ByteOrder.h"

// The four value fields of the assignment dialog, as shown.
struct AssignmentFields {
    std::string ip;
    std::string mask;
    std::string gateway;
    std::string name;

    bool operator==(const AssignmentFields&) const = default;
};

// "IP Address and Device Name Setting" without its window: the device that Browse chose,
// the name rules, and the assignment that OK runs. Frames go out on the adapter that
// found the device, with that adapter's address as their source. Messages go through the
// prompt; the dialog shows the fields and rebuilds the tree when the project changed.
class AddressAssignment {
public:
    // What was sent: a success of the messages means that the frame went out.
    struct Result {
        bool ipSent = false;
        bool nameSent = false;
    };

    AddressAssignment(RawEthernet& raw, UserPrompt& prompt, const NetTiming& timing);

    // Browse chose `device`: it becomes the target, a Get goes out, and once it went out
    // the device's values fill `fields` and the project's Ethernet texts. False after
    // "Send failure": nothing changed.
    bool TakeDevice(const DcpDevice& device, Project& project, AssignmentFields& fields);
    const std::optional<DcpDevice>& Target() const { return m_target; }

    // OK: the station-name rule, then the assignment. The address actually used (after a
    // walk past addresses in use) is put into fields.ip.
    Result OnOK(AssignmentFields& fields, Project& project);
    // The name field lost the focus: the stricter rule's message, nothing else. False
    // when the rule refused the name.
    bool OnLeaveName(const std::string& name);
    // The two halves of the assignment, each with its own message (the dialog keeps their
    // buttons hidden): the IP parameters, and the station name.
    Result AssignIpParameters(AssignmentFields& fields, Project& project);
    Result AssignStationName(const AssignmentFields& fields);

private:
    struct Addresses {
        Ipv4Bytes ip;
        Ipv4Bytes mask;
        Ipv4Bytes gateway;
    };
    enum class Walk { Free, Cancelled, Failed, Exhausted };

    Result ApplySettings(AssignmentFields& fields, Project& project);
    std::optional<Addresses> ParseAddresses(const AssignmentFields& fields);
    bool SendIdentify(std::chrono::milliseconds pause);
    // Probes `ip` and, when another host holds it and the user agrees, the following
    // addresses of the last octet; leaves ip at the address to use.
    Walk FindFreeAddress(Ipv4Bytes& ip);
    // Sends the Set of IP parameters; once it went out, the fields and the project show them.
    bool SetIpParameters(const Addresses& addresses, AssignmentFields& fields, Project& project);
    bool SetStationName(const std::string& name);
    bool Send(ByteView frame);

    RawEthernet& m_raw;
    UserPrompt& m_prompt;
    NetTiming m_timing;
    ArpProbe m_probe;
    std::optional<DcpDevice> m_target;
};

// Takes IP address, mask and gateway into the project's Ethernet texts; marks the
// project modified when a text changed.
void TakeEthernetTexts(Project& project, const std::string& ip, const std::string& mask,
                       const std::string& gateway);
