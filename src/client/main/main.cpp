/*
 * Hands the command line straight to RunClient and returns its result as the exit code.
 */
#include "client/start/run_client.h"

int main(int argc, char** argv)
{
    return RunClient(argc, argv);
}
