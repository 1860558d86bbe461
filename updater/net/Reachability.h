#pragma once
// Whether the computer seems connected, as the system's network information
// says. When the system cannot tell (no backend, as in containers), the
// answer is yes: the request itself then decides, within its time limit.

namespace kurvex::update {

/// False only when the system reports that no network is connected.
bool SeemsOnline();

} // namespace kurvex::update
