#include "app/BrackwellApp.h"

wxIMPLEMENT_APP(CBrackwellApp);
