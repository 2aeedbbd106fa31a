package test.plugins;

import host.Coin;

/** The stand-in coin's first draws for a seed, as '1' and '0'. */
public final class CoinFlips {
    private CoinFlips() {}

    public static String flips(int seed, int count) {
        Coin coin = new Coin(seed);
        StringBuilder flips = new StringBuilder();
        for (int i = 0; i < count; i++) {
            flips.append(coin.flip() ? '1' : '0');
        }
        return flips.toString();
    }
}
