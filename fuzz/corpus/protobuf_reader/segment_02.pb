
:€µ (ÿÿÿ2abcd1234:third@€âÏªHXR	picture:xÀáÔ