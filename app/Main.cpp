#include "app/BrackwellApp.h"

wxIMPLEMENT_APP(BrackwellApp);
