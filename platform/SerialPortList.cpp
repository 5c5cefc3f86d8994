/*
 * Lists serial ports through libserialport and sorts them with a comparator that splits each name
 * into a stem and a trailing number.
 */
#include "platform/SerialPortList.h"

#include <libserialport.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// A name split into the text before its trailing number and the number.
struct NameKey {
    std::string stem;
    unsigned long number = 0;
    bool hasNumber = false;
};

// Scans back over trailing digits: "/dev/ttyUSB12" gives stem "/dev/ttyUSB" and number 12; a name
// ending in no digit has hasNumber false.
NameKey KeyOf(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    NameKey key{name.substr(0, digits)};
    if (digits < name.size()) {
        key.hasNumber = true;
        key.number = std::strtoul(name.c_str() + digits, nullptr, 10);
    }
    return key;
}

}  // namespace

bool SerialPortNameLess(const std::string& a, const std::string& b) {
    const NameKey ka = KeyOf(a);
    const NameKey kb = KeyOf(b);
    if (ka.stem != kb.stem) return ka.stem < kb.stem;
    // Within one stem a name without a number sorts first; equal numbers, as in "ttyS01" and
    // "ttyS1", fall back to plain text order.
    if (ka.hasNumber != kb.hasNumber) return !ka.hasNumber;
    if (ka.number != kb.number) return ka.number < kb.number;
    return a < b;
}

std::vector<std::string> ListSerialPorts() {
    std::vector<std::string> names;
    sp_port** ports = nullptr;
    // A listing failure gives an empty list; the returned array ends at a null entry and is freed
    // once its names are copied.
    if (sp_list_ports(&ports) != SP_OK) return names;
    for (sp_port** p = ports; *p; ++p)
        if (const char* name = sp_get_port_name(*p)) names.emplace_back(name);
    sp_free_port_list(ports);
    std::sort(names.begin(), names.end(), SerialPortNameLess);
    return names;
}
