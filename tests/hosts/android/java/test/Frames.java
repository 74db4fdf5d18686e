import kelvarin.smsPack.GameRenderer;

// Frame calls as an Android render thread makes them, shared by the VM tests.
final class Frames {
    // How long a wait for frames may take before it counts as stuck. Generous, because a busy
    // machine can keep this thread from running for seconds; a wait ends as soon as its frames ran.
    static final long kPatienceMillis = 20000;

    private Frames() {}

    // Calls nativeFrame until at least n engine frames have run (a late call may run a few
    // catch-up frames at once); the count run, or -1 when the game ended first.
    static int run(int n) throws InterruptedException {
        final long end = System.currentTimeMillis() + kPatienceMillis;
        int ran = 0;
        while (ran < n && System.currentTimeMillis() < end) {
            final int r = GameRenderer.nativeFrame();
            if (r < 0)
                return -1;
            ran += r;
            Thread.sleep(2);
        }
        return ran;
    }
}
