// <sched.h> for the module: one thread, one core, and no affinity to ask.
#pragma once

#include_next <sched.h>

#ifndef CPU_COUNT
typedef struct {
    unsigned long bits;
} cpu_set_t;
#define CPU_COUNT(set) 1
inline int sched_getaffinity(int, unsigned long, cpu_set_t* set) {
    set->bits = 1;
    return 0;
}
#endif
