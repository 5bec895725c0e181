#pragma once

#include <QString>

// The base address of the maker's web site and services: the setting "General Settings"/
// "WebAddress", empty unless someone configures it. Only an http or https address with a host
// counts; anything else reads as empty, and with no address the program links to nothing of the
// maker's. Returned without a trailing "/".
QString makerWebAddress();
