/* Sets the slowing of the software rasteriser's signals going in a program that links
   tools/slow-signals.c, and counts what it found (see there). */
#ifndef SLOW_SIGNALS_H
#define SLOW_SIGNALS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Each broadcast of a rasteriser thread sleeps `microseconds` from now on; with `wait`, a
   destroyer found early waits for the broadcast to end. The counts start again from 0. */
void slow_signals_start(long microseconds, int wait);
void slow_signals_stop(void);
/* Condition variables destroyed under a broadcast, and broadcasts slowed, since the start. */
int slow_signals_destroyed(void);
int slow_signals_slowed(void);

#ifdef __cplusplus
}
#endif

#endif
