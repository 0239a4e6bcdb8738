// The desktop program.
#include <iostream>

int main() {
    std::cout << "Tarnhollow\n";
    return 0;
}
