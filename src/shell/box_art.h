// Boxes and block letters of the text screens written as plain characters, so that the
// art in the source shows the picture. The legend:
//   , . ` '   single corners: top left, top right, bottom left, bottom right
//   T ^ { }   single tees: opening down, up, to the right, to the left; + the crossing
//   - |       single lines
//   [ ] ( )   double corners: top left, top right, bottom left, bottom right
//   = !       double lines
//   # *       a full block, an upper half block
//   o ~       a bullet, a small dot
// Every other character stands for itself.
#pragma once

char BOX_CHARACTER(char Legend);

// The art as a console format in the code page: a conversion, from % to its letter, is
// kept as it is. The text lives until the next call.
const char* BOX_ART(const char* Art);
