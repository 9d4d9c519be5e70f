#pragma once
// Memory that held secrets, wiped when it is let go.

namespace zen::xmlsign {

// Makes OpenSSL overwrite every block it frees. OpenSSL's own key
// derivation of PKCS#12 bundles frees, without wiping, a block that holds the
// bundle's password (repeated, in UTF-16); with this, no password a signature
// was tried with stays in freed memory. OpenSSL takes it only before it has
// allocated anything: the program calls it first thing. False when it was
// too late or the platform cannot tell a block's size.
bool WipeMemoryOpenSslFrees();

} // namespace zen::xmlsign
