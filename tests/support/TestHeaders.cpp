// The program that holds the test binaries' precompiled headers; it is built, never run.
int main() {
    return 0;
}
