#include "app/application.h"
#include "platform/hugepages.h"

int main(int argc, char *argv[])
{
    restartWithHugePages(argv);
    return runQuillon(argc, argv);
}
