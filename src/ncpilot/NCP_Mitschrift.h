// Frame traces of the NC Pilot link: every frame sent and every reply read as one hex line with
// its time, for users who debug a link and for comparisons.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "ncpilot/NCP_Verbindung.h"

namespace nczam {

// One trace line: the time in milliseconds since the trace began (right-aligned in eight
// places), "S" for a frame sent or "E" for a reply read, then the bytes as two upper-case hex
// digits each, separated by single spaces; "\n" at the end.
//   "      12 S 02 11 ..."
std::string NCP_Mitschrift_Zeile(long millisekunden, bool gesendet, std::string_view bytes);

// From now on every frame and reply of the link goes to aus as a trace line, timed from this
// call. aus must outlive the link's use (or the trace is ended with n.Mitschrift = nullptr).
void NCP_Mitschrift_Einrichten(NCP_Zustand& n, std::ostream& aus);

// A trace without its time column; with nur_rahmen only the frames sent that are not polls
// (what a job sends, independent of how often the link polled and what the replies said).
std::string NCP_Mitschrift_ohne_Zeit(std::string_view spur, bool nur_rahmen);

}  // namespace nczam
