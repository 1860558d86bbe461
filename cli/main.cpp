// kurvex-cli: the command-line companion of Kurvex.

#include "cli/Cli.h"

#include <cstring>
#include <iostream>

using namespace kurvex::cli;

namespace {

// Lists every registered verb with its usage line and summary, in registration order.
void PrintHelp(std::ostream& out)
{
    out << "Usage: kurvex-cli VERB [OPTIONS] ARGUMENTS\n\n"
           "Options come before the arguments; \"--\" ends them.\n\nVerbs:\n";
    for (const Verb& verb : RegisteredVerbs())
        out << "  " << verb.name << ' ' << verb.usage << "\n      " << verb.summary << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // With no verb, help goes to standard error and the exit code is 2.
    if (argc < 2) {
        PrintHelp(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    // Asked-for help goes to standard output with exit 0.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(std::cout);
        return 0;
    }
    for (const Verb& verb : RegisteredVerbs()) {
        if (verb.name != name)
            continue;
        try {
            // A verb with dispatch reads the arguments itself from index 2; "analyze" uses this to
            // pick a sub-verb. Other verbs get their arguments parsed against their declared
            // options.
            if (verb.dispatch)
                return verb.dispatch(argc, argv, 2);
            const Args args = ParseArgs(verb, argc, argv, 2);
            return verb.run(args);
        } catch (const UsageError& error) {
            std::cerr << "kurvex-cli: " << error.what() << '\n';
            return 2;
        }
    }
    // A name matching no verb also exits with 2.
    std::cerr << "kurvex-cli: unknown verb \"" << name << "\"; see kurvex-cli --help\n";
    return 2;
}
