#pragma once
// Paint messages served alone, as a thread that waits in a blocking call serves them: what the window
// system asks to be repainted and the windows' pending paints reach the screen, while user input,
// timers and the program's posted messages wait for the message loop. Blocking socket waits run this
// between their slices once a window exists.
void ServePaintMessages();
