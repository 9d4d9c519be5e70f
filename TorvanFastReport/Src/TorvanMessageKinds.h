#pragma once
// The kinds of the messages about a set, shared by the form editor's message
// list, which shows them, and the checker, which writes them and has no
// window of its own.
#include <QtGlobal>

// Message kinds, also the rows' group and picture index.
enum TTorvanMessageKind : quint8 { MKNONE = 0, MKERROR = 1, MKWARNING = 2, MKINFO = 3, MKHINT = 4 };
constexpr int TorvanMessageKindCount = 5;
