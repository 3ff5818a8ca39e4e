// The boxes of the text screens, each printed at the cursor.
#pragma once

void TITLE_BOX();
void ADDRESS_BOX();
void EMAIL_BOX();
void INFO_BOX();
