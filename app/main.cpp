#include <CLI/CLI.hpp>

#include "app/runner.h"

int main(int argc, char** argv) {
    CLI::App cli{"Cookery"};
    app::Options o;
    cli.add_option("--root", o.root, "Folder that holds scenes/ and assets/");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--scene", o.scene, "Start in this scene");
    cli.add_option("--frames", o.frames, "Run this many frames, then exit");
    cli.add_option("--seconds", o.seconds, "Run this many seconds, then exit");
    CLI11_PARSE(cli, argc, argv);
    return app::run(o);
}
