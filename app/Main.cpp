#include "app/BrackwellApp.h"
#include "platform/ProgramArguments.h"

wxIMPLEMENT_APP_NO_MAIN(BrackwellApp);

int main(int argc, char** argv) {
    // Before the toolkit reads the arguments: a file name is the user's bytes in every locale.
    ProgramArguments::Keep(argc, argv);
    return wxEntry(argc, argv);
}
