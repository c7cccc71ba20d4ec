// Entry function: everything else lives in the library.
#include "Exception.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int, char**)
{
    return 0;
}
