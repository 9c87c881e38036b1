// The program's own sine and cosine. Every result that becomes state or geometry (the car's
// motion, the track's arcs, the exhaust) takes its sines and cosines from here, so that every
// build (each compiler, C library, Windows, the web) computes the same bits: the C libraries'
// functions differ from one another in the last place.
//
// The result is the double nearest the true value (correctly rounded) for |x| <= 2^20, far
// beyond the program's angles, which stay below 10. Beyond that the reduction loses accuracy,
// but the bits are still the same everywhere. Infinities and NaN give NaN.
#pragma once

double exactSin(double x);
double exactCos(double x);
