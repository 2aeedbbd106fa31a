package host;

/**
 * The coin that decides whether a flaky ad network is ready: the same draws as the desktop's
 * std::mt19937 with std::bernoulli_distribution(0.5) in libstdc++, so both back ends of the
 * plug-ins play the same game for the same seed.
 */
public final class Coin {
    private static final int N = 624;
    private static final int M = 397;
    private static final double TWO_TO_32 = 4294967296.0;

    private final int[] state = new int[N];
    private int index;

    public Coin(int seed) {
        state[0] = seed;
        for (int i = 1; i < N; i++) {
            state[i] = 1812433253 * (state[i - 1] ^ (state[i - 1] >>> 30)) + i;
        }
        index = N;
    }

    /** True with probability one half. */
    public boolean flip() {
        // generate_canonical<double, 53>: two 32-bit draws, the second the high part.
        double low = Integer.toUnsignedLong(next());
        double high = Integer.toUnsignedLong(next());
        double unit = (low + high * TWO_TO_32) / (TWO_TO_32 * TWO_TO_32);
        if (unit >= 1) {
            unit = Math.nextDown(1.0);
        }
        return unit < 0.5;
    }

    private int next() {
        if (index >= N) {
            twist();
        }
        int y = state[index++];
        y ^= y >>> 11;
        y ^= (y << 7) & 0x9d2c5680;
        y ^= (y << 15) & 0xefc60000;
        return y ^ (y >>> 18);
    }

    private void twist() {
        for (int i = 0; i < N; i++) {
            int y = (state[i] & 0x80000000) | (state[(i + 1) % N] & 0x7fffffff);
            int mixed = state[(i + M) % N] ^ (y >>> 1);
            state[i] = (y & 1) != 0 ? mixed ^ 0x9908b0df : mixed;
        }
        index = 0;
    }
}
