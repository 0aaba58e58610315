#pragma once

// The IP helper's adapter list, read from the system's network interfaces:
// every interface but loopback, with its hardware address and first IPv4 address.

#include "windef.h"
#include "winerror.h"
#include "ipifcons.h"
#include "iptypes.h"

// Fills the buffer with a linked list of records, one per adapter. When the
// buffer is too small: ERROR_BUFFER_OVERFLOW and the size needed in *size.
// No adapter at all: ERROR_NO_DATA.
extern "C" DWORD WINAPI GetAdaptersInfo(PIP_ADAPTER_INFO adapters, PULONG size);
