#pragma once

#include <optional>

#include "platform/SerialPort.h"
#include "platform/UserPrompt.h"
#include "transfer/SerialSettings.h"

enum class SerialTransferKind { Download, Upload };

// Opens the chosen port of the list for this program alone and sets it up: raw
// mode with the line settings of the indexes, both queues emptied. A negative
// port index is taken as 0. On failure the user is told why (no port on the
// computer, the chosen one gone, the open refused, its state unreadable or its
// settings refused) and nothing stays open.
std::optional<SerialPort> OpenSerialPort(SerialSettings& settings, SerialTransferKind kind,
                                         UserPrompt& prompt);
