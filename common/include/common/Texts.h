// Marks a text of a toolkit-free core that the windows show to the user, so
// that the translation tools find it; the core itself keeps the Japanese
// source text, and the window translates it under `context` when it shows it.
#pragma once

#define PLIMO_TEXT(context, text) text
