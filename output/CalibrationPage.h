#pragma once
// The printer calibration page: a corner mark at its nominal place (kCalibrationMarkMillimetres from the
// sheet's top and left edges), with an arrow to the top and one to the left edge of the printable area,
// and the instructions (strings 301 to 303) beside them. The mark never moves with a calibration, so
// that measuring it again does not add one calibration to the last.

class CDC;

// Draws the page on a printer context inside a page of a job.
void DrawCalibrationPage(CDC* printerDc);
