// gen_anim: writes one actor's animation files. Usage: gen_anim <actor> <resources-dir>
// Actors: hero0 (the hero's body), guns0 (the gun in the hero's hand), every enemy kind, the
// spawn door and the turret by their file base (chef ... boss03, mondoor, lianye), and sheet
// (a picture of every hero direction for checking the drawing, written to <resources-dir>).
#include <cstdio>
#include <cstring>
#include <string>

#include "EnemyActors.h"
#include "HeroActors.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_anim <hero0|guns0|enemy file base|sheet> <resources-dir>\n");
        return 2;
    }
    std::string actor = argv[1], out = argv[2];
    bool ok = false;
    if (actor == "hero0") ok = gen::writeHeroBody(out);
    else if (actor == "guns0") ok = gen::writeHeroGuns(out);
    else if (actor == "sheet") ok = gen::writeHeroSheet(out);
    else if (!(ok = gen::writeEnemyActor(actor, out))) std::fprintf(stderr, "gen_anim: cannot write actor %s\n", actor.c_str());
    return ok ? 0 : 1;
}
