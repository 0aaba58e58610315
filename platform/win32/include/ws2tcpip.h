#pragma once

// Name resolution of Windows sockets. getaddrinfo, freeaddrinfo and inet_ntop
// have their BSD forms; every getaddrinfo of a program built on this platform
// goes through the Windows rules first (see the library's link options): it
// needs WSAStartup, and the empty host name stands for the local computer,
// whose first non-loopback IPv4 address it answers.

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "winsock2.h"

typedef struct addrinfo ADDRINFOA, *PADDRINFOA;
