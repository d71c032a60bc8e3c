// zelvin-cli: the headless front end of Zelvin. It loads no Qt: the commands that draw run in
// the drawing program beside it, which this one becomes (exec, same arguments, same streams).
#include "cli/Commands.h"
#include "platform/ShortRunAllocator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    zelvin::UseShortRunAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string folder = zelvin::ProgramFolder(argc > 0 ? argv[0] : nullptr);
    if (!args.empty() && zelvin::IsDrawingCommandLine(args)) {
        const std::string drawing = folder + zelvin::kDrawingProgramName;
        execv(drawing.c_str(), argv);
        const int error = errno; // only reached when the drawing program could not be started
        zelvin::WriteStream(stderr, "zelvin-cli: '" + args[0] + "' needs the drawing program " + drawing +
                                        ", which cannot be started: " + std::strerror(error) + "\n");
        return 1;
    }
    const zelvin::Outcome outcome = zelvin::RunCli(args, folder);
    zelvin::WriteOutcome(outcome);
    return outcome.exitCode;
}
