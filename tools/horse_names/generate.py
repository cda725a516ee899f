#!/usr/bin/env python3
"""Writes the horse names of the three racing worlds: data/1, data/2 and
data/3 horses.dat (UK, USA, Australia).

Each file holds a count line and then exactly 10326 unique names, each at most
30 characters, made from word lists and compound rules in the style of that
country's racehorse names. The output depends on nothing but this file: the
same run always writes the same bytes, so the test suite can rerun it with
--check and compare.

    generate.py [--out FOLDER]      write FOLDER/<n>/horses.dat (default: data/)
    generate.py --check [FOLDER]    exit 1 when the files differ from a fresh run
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "datagen"))
from datagen import Draws, normalised, run  # noqa: E402

NAME_COUNT = 10326
MAX_LENGTH = 30



def words(text):
    return text.split()


def phrases(text):
    return [" ".join(p.split()) for p in text.split("|") if p.strip()]


# ---------------------------------------------------------------------------
# Word lists shared by every country.

COMMON_ADJECTIVES = words("""
Amber Ancient Arctic Azure Bitter Black Blazing Blue Bold Brave Bright Brilliant
Bronze Burning Calm Candid Careless Cheeky Clever Copper Cosmic Crimson Crystal
Curious Daring Dark Dashing Distant Double Dusky Eager Early Electric Emerald
Endless Fearless Fiery Final Fine Flying Free Frosty Gallant Gentle Gilded Glowing
Golden Graceful Grand Green Grey Happy Hidden High Hollow Honest Icy Idle Iron
Ivory Jolly Jade Keen Kind Last Late Lazy Little Lively Lone Lost Loyal Lucky
Lunar Magic Majestic Merry Midnight Mighty Misty Modest Molten Noble Northern
Odd Old Pale Perfect Plain Polar Proud Quick Quiet Rapid Rare Restless Rising
Roaring Royal Ruby Rustic Sacred Scarlet Secret Shining Silent Silver Simple
Sleepy Smart Smooth Solar Solid Southern Spare Spiced Splendid Steady Stormy
Sudden Sunny Swift Tall Tender Thunder True Twilight Velvet Vivid Wandering Warm
Western Wild Wily Winter Wise Young Zesty Shadow Sapphire Tidal Wistful Rosy
""")

COMMON_NOUNS = words("""
Acorn Admiral Anchor Angel Apple Archer Arrow Aurora Badger Banner Baron Beacon
Bishop Blossom Bluebell Bounty Breeze Bridge Brook Buccaneer Bugle Cadet Canyon
Captain Castle Cavalier Champion Charm Chorus Cinder Circus Citadel Clover Comet
Compass Comrade Corsair Cottage Courier Crown Dagger Dancer Dawn Delight Diamond
Dragon Dream Drummer Eagle Echo Ember Emperor Empire Falcon Feather Fiddler
Flame Flare Fortune Fountain Fox Galleon Garland Garnet Giant Glory Griffin
Guardian Hawk Harbour Harp Harvest Haven Hero Heron Horizon Hunter Island Jester
Joker Journey Jubilee Keeper Kestrel Knight Lantern Legend Lion Lodge Lyric
Magpie Mariner Marshal Meadow Melody Merlin Meteor Mirage Mischief Monarch Moon
Musketeer Mystery Nomad Oak Ocean Oracle Orchid Outlaw Owl Paladin Panther
Pearl Pilgrim Pilot Pioneer Piper Pirate Prince Promise Prophet Quest Raider
Rainbow Ranger Raven Rebel Reef Ripple Rocket Rogue Rose Sabre Sailor Saint
Scholar Sentinel Shadow Shamrock Sheriff Signal Skipper Sparrow Spirit Star
Storm Stranger Summit Sunrise Sunset Swallow Tempest Thistle Tiger Token Topaz
Tornado Trader Traveller Treasure Tribute Trooper Trumpet Tulip Valley Venture
Victory Viking Voyager Warden Warrior Wave Willow Wizard Wolf Wren Zephyr
Sovereign Regent Minstrel Bandit Tycoon Gambler Drifter Rascal Scamp Envoy
""")

COMMON_VERBS = words("""
Chase Catch Follow Seek Find Ride Beat Kiss Tempt Tease Call Wake Race Dance
Charm Dare Face Fly Hold Jump Keep Mind Trust Raise Rock Rule Run Sail Shake
Spin Steal Strike Test Time Touch Turn Whisper Win Cross Fetch Greet
""")

# Words that join into one-word compound names (Moonraker style): a front and
# a back part.
COMPOUND_FRONTS = words("""
Moon Star Sun Wind Storm Fire Sea Sky Rain Snow Thunder Silver Gold Night Dawn
Frost Shadow Spring Summer Winter Red Blue Black White Green High Far Swift
Bright Dream Wild Stone Iron Oak Cloud Hill Lake River Mist Shore Heather
""")
COMPOUND_BACKS = words("""
raker rider runner dancer walker fire light fall field wood wind song ward gale
burst blaze flash maker seeker catcher breaker chaser hawk fly spark shine glow
born bound drift flower crest gate haven mere shade stream tide vale way stride
""")

PLAIN_NOUNS_FOR_OF = words("""
Pride Spirit Heart Hope Charm Rose Star Song Light Crown Jewel Glory Secret
Legend Dream Flame Storm Gift Prince Queen Lady Maid King Lord Duke Knight
""")

# ---------------------------------------------------------------------------
# Country flavour.

UK = {
    "places": words("""
Avon Bramley Cotswold Dorset Exmoor Fenland Glencoe Harrow Kendal Lomond Malvern
Mendip Morvern Norfolk Penrith Quantock Ribble Severn Solway Stroud Thames Tweed
Usk Wessex Windrush Wye York Kintyre Galloway Cheviot Brecon Derwent Eden Pennine
Rothbury Suffolk Tamar Teviot Ullswater Wolds Dart Lune Cromarty Arran Skye Mull
Islay Clyde Trent Swale Medway Wharfe Tyne Kennet Lambourn Shropshire Bodmin
Fowey Cheddar Buxton Ludlow Alnwick Bamburgh Durness Fife Harris Orkney Selkirk
"""),
    "given": words("""
Archie Arthur Barney Bertie Charlie Digby Edmund Ernest Fergus Freddie Gilbert
Harry Hector Humphrey Jasper Jolyon Monty Nigel Oscar Percy Rupert Sebastian
Toby Wilfred Winston Alfie Basil Clarence Cuthbert Dougal Eustace Horace Ivor
Lionel Morris Neville Ollie Quentin Reggie Rodney Rollo Seamus Tarquin Wilbur
Agnes Beatrice Clementine Daisy Edith Florence Gwen Hattie Imogen Maisie Matilda
Millie Nancy Olive Phoebe Rosie Tilly Violet Winifred Ada Bunty Dora Elsie Ivy
"""),
    "titles": words("Sir Lady Lord Mister Miss Captain Colonel Major Master Madam Squire Dame Uncle Aunt"),
    "adjectives": words("""
Ruddy Plucky Jaunty Dapper Blustery Gusty Hearty Sterling Tweedy Brisk Mellow
Foggy Drizzly Blithe Bonny Canny Wee Braw Dour Sprightly Chipper Spiffing
"""),
    "nouns": words("""
Poacher Squire Gamekeeper Highwayman Yeoman Rambler Drover Shepherd Ploughman
Cobbler Tinker Chimney Heath Moorland Bracken Hedgerow Spinney Copse Tarn Loch
Glen Fell Dale Moor Kipper Crumpet Scone Marmalade Bramble Foxglove Cowslip
Primrose Kingfisher Curlew Plover Lapwing Skylark Grouse Pheasant Partridge
Weaver Chancellor Alderman Beadle Vicar Curate Bellringer Lamplighter Fusilier
Grenadier Dragoon Hussar Lancer Bowman Rook Jackdaw Otter Hare Stag Ferret
"""),
    "phrases": phrases("""
Over The Moon | Cup Of Tea | Jolly Good Show | Bit Of A Lark | Rule Britannia |
Tally Ho | Fair Play | Stiff Upper Lip | Chin Up | Keep Calm | Bob's Your Uncle |
Top Hat | Tweed Jacket | Village Green | Cricket Pavilion | Sunday Roast |
Saturday Market | Harvest Moon | Hunt Ball | Country Fair | Morning Mist |
Toast And Marmalade | Tea At Four | Fish And Chips | Double Dutch | Half Past Nine |
Penny Black | Pound Of Flesh | Kettle On | Rain Stopped Play | Pie And Mash
"""),
    "suffixes": words("Lad Lass Boy Girl Bay Grey Legacy Affair Bridge Castle Hall Lane Mill Park"),
    "famous": phrases("""
Frankel | Red Rum | Arkle | Desert Orchid | Kauto Star | Best Mate | Shergar |
Mill Reef | Brigadier Gerard | Dancing Brave | Nijinsky | Sea The Stars |
Golden Miller | Mill House | Denman | Dawn Run | Istabraq | Enable | Baaeed |
Dubai Millennium | Dayjur | Galileo | Sadler's Wells | Montjeu | Tiger Roll |
Many Clouds | Aldaniti | Corbiere | Sir Ivor | Nashwan | Lammtarra | Generous |
Rock Of Gibraltar | Giant's Causeway | Persian Punch | Yeats | Stradivarius |
Sprinter Sacre | Altior | Big Buck's | Hurricane Fly | See You Then | Night Nurse |
Monksfield | Sea Pigeon | Dancing Brave | Shirley Heights | Troy | Grundy | Bustino |
Blakeney | Morston | Lyphard | Hyperion | Eclipse | St Simon | Ormonde |
Pretty Polly | Sceptre | Brown Jack | Rheingold | Reference Point | Slip Anchor |
Kris Kin | Motivator | Sir Percy | Authorized | New Approach | Workforce | Camelot |
Golden Horn | Harzand | Wings Of Eagles | Masar | Anthony Van Dyck | Serpentine |
Adayar | Desert Crown | Auguste Rodin | Crisp | Foinavon | L'escargot | Rough Quest |
Party Politics | Minnehoma | Bobbyjo | Papillon | Red Marauder | Monty's Pass |
Amberleigh House | Hedgehunter | Numbersixvalverde | Silver Birch | Comply Or Die |
Mon Mome | Don't Push It | Ballabriggs | Neptune Collonges | Auroras Encore |
Pineau De Re | Rule The World | One For Arthur | Minella Times | Noble Yeats |
Corach Rambler | I Am Maximus | Rooster Booster | Persian War | Bula | Lanzarote |
Dessie | Wayward Lad | Burrough Hill Lad | Garrison Savannah | Norton's Coin |
The Dikler | Captain Christy | Mandarin | Pendil | Bregawn | Long Run | Cue Card |
Native River | Al Boum Photo | Minella Indo | A Plus Tard | Galopin Des Champs |
Constitution Hill | Honeysuckle | Annie Power | Faugheen | Golden Fleece | Mtoto |
Pebbles | Oh So Sharp | Petite Etoile | Meld | Dahlia | Allez France |
Pilsudski | Swain | Daylami | Fantastic Light | Nathaniel | Cracksman | Lochsong |
Mozart | Oasis Dream | Muhtathir | Sakhee | Alborada | Ouija Board | Goldikova |
Zarkava | Ulysses | Palace Pier | Battaash | Mishriff | Alcohol Free |
Noble Dancer | Flying Fox | Royal Palace | Silver Patriarch | Crystal Ocean | Sea Bird |
Grey Sovereign | Royal Academy | High Chaparral | Rock Sand | Flying Childers
"""),
}

USA = {
    "places": words("""
Alamo Appalachian Bayou Bluegrass Brooklyn Carolina Cheyenne Chisholm Dakota
Delta Dixie Dodge Durango Everglades Galveston Georgia Harlem Houston Idaho
Kentucky Laredo Louisiana Malibu Manhattan Memphis Mesa Mojave Montana Nashville
Nevada Ozark Pecos Phoenix Pocono Rio Sacramento Santa Saratoga Savannah Sedona
Seminole Shenandoah Sierra Tahoe Tampa Tennessee Texas Tucson Tulsa Tupelo Vegas
Wabash Wyoming Yukon Yosemite Biscayne Catskill Chesapeake Mississippi Missouri
Yellowstone Sonoma Napa Tahoma Cimarron Brazos Natchez Wichita Abilene Amarillo
"""),
    "given": words("""
Abe Buck Butch Cal Chet Clint Cody Dallas Duke Earl Eli Gus Hank Jake Jed Jesse
Lefty Lou Mac Moe Ned Rocky Rusty Sam Slim Tex Tucker Virgil Wade Wyatt Zeke
Billie Candy Daisy Dottie Ginger Jolene Lulu Mabel Maggie Molly Peggy Penny
Roxie Sadie Sally Trixie Wanda Dolly Birdie Betty Honey Rosie Lacey Bonnie
"""),
    "titles": words("Mister Miss Lady Sir Captain Colonel Major General Senator Judge Doc Big Little Uncle Mama Papa"),
    "adjectives": words("""
Bourbon Cajun Classy Dandy Dusty Flashy Funky Groovy Hot Jazzy Jumpin Mean Mojo
Neon Nifty Pistol Rowdy Rugged Saucy Slick Snappy Sassy Spicy Stellar Sweet
Tough Turbo Wicked Windy Zippy Bodacious Peachy Savvy Sly Crafty Grit Prime
"""),
    "nouns": words("""
Bandit Banjo Bison Blues Bootlegger Bronco Buckaroo Cadillac Canyon Cowboy Coyote
Derby Desperado Diner Drifter Express Gator Gold Rush Gunslinger Highway Hustler
Jackpot Jukebox Lariat Lasso Maverick Mustang Outlaw Paddlewheel Pistol Prospector
Quarterback Railroad Rattler Rebel Renegade Rodeo Saloon Sheriff Slugger Spur
Stampede Stetson Tornado Trailblazer Tycoon Wrangler Ace Buckeye Cardinal Catfish
Cottonwood Freight Frontier Homestead Hurricane Jamboree Moonshine Pony Showboat
Skyline Stallion Steamboat Sundance Tumbleweed Wildcat Magnolia Bayou Boardwalk
Home Run Touchdown Slam Dunk Ballgame Fastball Curveball Headliner Marquee
"""),
    "phrases": phrases("""
Gone West | Smooth Operator | Born To Run | Straight Talk | Big Easy | High Noon |
Route Sixty Six | Yankee Doodle | Go For Broke | Deal Me In | Full House |
Lucky Streak | Whole Nine Yards | Rain Check | Sweet Home | Ace In The Hole |
Bottom Line | Cash Only | Top Dollar | Free Spirit | Open Road | Wild Card |
Last Call | Showtime | Big Apple | Moon Shot | Game Changer | Blue Chip |
Cool Customer | Easy Money | Gold Standard | Hot Streak | Main Event
"""),
    "suffixes": words("Kid Gal Man Lady Express Special Legend Magic Fever Rush Dream Storm Jr"),
    "famous": phrases("""
Secretariat | Seabiscuit | Man O' War | Citation | American Pharoah | Justify |
Zenyatta | Cigar | Seattle Slew | Affirmed | War Admiral | Whirlaway | Count Fleet |
Gallant Fox | Omaha | Assault | Sir Barton | Kelso | Native Dancer | Spectacular Bid |
Alydar | Sunday Silence | Easy Goer | Ruffian | Forego | John Henry | Dr Fager |
Buckpasser | Damascus | Swaps | Nashua | Round Table | Bold Ruler | Tom Fool |
Northern Dancer | Flightline | Arrogate | California Chrome | Smarty Jones |
Barbaro | Funny Cide | Curlin | Rachel Alexandra | Big Brown | I'll Have Another |
Always Dreaming | Nyquist | Orb | Animal Kingdom | Mine That Bird | Street Sense |
Giacomo | Monarchos | Silver Charm | Real Quiet | Charismatic | Point Given |
War Emblem | Ghostzapper | Invasor | Tiznow | Skip Away | Holy Bull | Alysheba |
Ferdinand | Bet Twice | Winning Colors | Genuine Risk | Personal Ensign | Go For Wand |
Lady's Secret | Serena's Song | Azeri | Beholder | Songbird | Gun Runner |
Authentic | Country House | Maximum Security | Tiz The Law | Medina Spirit |
Mandaloun | Rich Strike | Mage | Epicenter | Life Is Good | Knicks Go |
Accelerate | Wise Dan | Goldikova | Tapit | Storm Cat | Mr Prospector | Unbridled |
Exterminator | Regret | Stymie | Armed | Equipoise | Twenty Grand | Phar Lap |
Easy Jet | Dash For Cash | Seabird
"""),
}

AUSTRALIA = {
    "places": words("""
Ballarat Barossa Bathurst Bendigo Bondi Broome Byron Cairns Coonawarra Darwin
Dubbo Eureka Geelong Gippsland Hunter Kakadu Kimberley Kosciuszko Mackay Margaret
Monaro Murray Noosa Nullarbor Orange Otway Pilbara Riverina Tamworth Tasman Toowoomba
Uluru Wagga Warrnambool Whitsunday Wollongong Yarra Daintree Flinders Gawler Grampians
Kangaroo Mudgee Wimmera Longreach Katherine Mornington Goulburn Hobart Launceston
Townsville Bundaberg Gympie Kalgoorlie Esperance Mildura Echuca Moree Cobar
"""),
    "given": words("""
Banjo Bazza Bluey Bruce Clancy Dazza Digger Hamish Jack Kev Macca Matilda Mick
Nev Ned Ozzie Rusty Shazza Skip Smithy Spud Stevo Sheila Thommo Trev Waltzing
Wally Woody Bindi Cobber Dougie Fitzy Jacko Kylie Lachie Mabel Molly Nellie
Paddy Ronnie Sully Tazza Tilly Wilko Ziggy Dusty Frankie Harry Jonno Robbo
"""),
    "titles": words("Mister Miss Lady Sir Captain Major Madam Uncle Aunty Big Little Old Young"),
    "adjectives": words("""
Dinkum Bonzer Ripper Beaut Sunburnt Outback Dusty Coastal Tropic Southern Red
Wide Sandy Salty Gumtree Golden Breezy Sunlit Rugged Remote Scorching Billabong
Crikey Fair Larrikin Spinifex Stockman Sparkling Tropical Mallee Saltbush
"""),
    "nouns": words("""
Boomerang Billabong Brumby Bushranger Cockatoo Coolabah Dingo Drover Emu Galah
Jackaroo Jumbuck Kookaburra Koala Lorikeet Mate Possum Quokka Rosella Stockman
Swagman Ute Wallaby Wattle Wombat Yabby Barramundi Bilby Budgie Cassowary
Currawong Echidna Eucalypt Goanna Lyrebird Magpie Platypus Wagtail Whipbird
Shearer Squatter Selector Digger Larrikin Battler Surfer Lifesaver Outrider
Southerly Bushfire Dust Storm Monsoon Sundowner Mirage Saltpan Reef Gully Creek
Ridge Range Paddock Station Homestead Outstation Woolshed Sheepdog Kelpie
"""),
    "phrases": phrases("""
No Worries | Fair Dinkum | Good On Ya | She'll Be Right | True Blue | Beyond
The Black Stump | Back Of Bourke | Flat Out | Hard Yakka | Top Paddock |
Sunday Arvo | Beach Cricket | Southern Cross | Long Weekend | Big Smoke |
Cold One | Brekkie Time | Full Bottle | Ripper Of A Day | Dead Set | Too Easy |
Straya Day | Sunny Coast | Bush Telegraph | Shearing Shed | Snowy River |
Morning Glory | Lucky Country | Wide Open Road | Red Centre
"""),
    "suffixes": words("Boy Girl Lad Lass Mate Star Magic Flyer Express Dreaming Country Bay Creek"),
    "famous": phrases("""
Phar Lap | Makybe Diva | Winx | Black Caviar | Kingston Town | Tulloch | Carbine |
So You Think | Sunline | Lonhro | Octagonal | Might And Power | Bernborough |
Peter Pan | Ajax | Rising Fast | Gunsynd | Tobin Bronze | Manikato | Vain |
Rain Lover | Think Big | Gold And Black | Saintly | Doriemus | Jezabeel |
Efficient | Rogan Josh | Media Puzzle | Northerly | Fields Of Omagh | Takeover Target |
Miss Andretti | Apache Cat | Sacred Kingdom | Lankan Rupee | Chautauqua | Redzel |
Nature Strip | Verry Elleegant | Anamoe | Via Sistina | Romantic Warrior |
Golden Slipper | Kiwi | Subzero | Vintage Crop | Delta Blues | Shocking | Viewed |
Americain | Dunaden | Green Moon | Fiorente | Protectionist | Prince Of Penzance |
Almandin | Rekindling | Cross Counter | Vow And Declare | Twilight Payment |
Gold Trip | Without A Fight | Knight's Choice | Tie The Knot | Better Loosen Up |
Let's Elope | Empire Rose | Brew | Hyperno | Poseidon | Archer | Dalray | Wodalla |
Bonecrusher | Strawberry Road | Beau Zam | Super Impose | Pierro | Dissident |
Extreme Choice | Sepoy | Kostya | Vo Rogue | Light Fingers | Galilee | Storm Queen |
Dulcify | Surround | Leilani | Sky High | Tobin Bronze | Sir Dapper | Marscay
"""),
}

COUNTRIES = [("1", UK, 11), ("2", USA, 22), ("3", AUSTRALIA, 33)]


# ---------------------------------------------------------------------------
# Compound rules. Each takes the draws and the country's lists and returns a
# candidate name (title case, words separated by single blanks).


def rule_adjective_noun(r, c):
    adjectives = COMMON_ADJECTIVES + c["adjectives"] * 2
    nouns = COMMON_NOUNS + c["nouns"] * 2
    return r.pick(adjectives) + " " + r.pick(nouns)


def rule_place_noun(r, c):
    return r.pick(c["places"]) + " " + r.pick(COMMON_NOUNS + c["nouns"])


def rule_noun_of_place(r, c):
    return r.pick(PLAIN_NOUNS_FOR_OF) + " Of " + r.pick(c["places"])


def rule_title_name(r, c):
    return r.pick(c["titles"]) + " " + r.pick(c["given"] + c["nouns"])


def rule_given_possessive(r, c):
    return r.pick(c["given"]) + "'s " + r.pick(COMMON_NOUNS + c["nouns"])


def rule_verb_the_noun(r, c):
    return r.pick(COMMON_VERBS) + " The " + r.pick(COMMON_NOUNS + c["nouns"])


def rule_compound(r, c):
    return r.pick(COMPOUND_FRONTS) + r.pick(COMPOUND_BACKS)


def rule_compound_with_place(r, c):
    return r.pick(c["places"]) + " " + r.pick(COMPOUND_FRONTS) + r.pick(COMPOUND_BACKS)


def rule_the_noun(r, c):
    return "The " + r.pick(COMMON_ADJECTIVES + c["adjectives"]) + " " + r.pick(c["nouns"])


def rule_phrase(r, c):
    return r.pick(c["phrases"])


def rule_phrase_suffix(r, c):
    short = [p for p in c["phrases"] if p.count(" ") == 1]  # two-word phrases read well
    return r.pick(short) + " " + r.pick(c["suffixes"])


def rule_name_suffix(r, c):
    return r.pick(c["places"] + c["given"]) + " " + r.pick(c["suffixes"])


def rule_noun_noun(r, c):
    return r.pick(c["nouns"]) + " " + r.pick(COMMON_NOUNS)


def rule_adjective_given(r, c):
    return r.pick(COMMON_ADJECTIVES + c["adjectives"]) + " " + r.pick(c["given"])


# Rule and weight: how often each rule is tried.
RULES = [
    (rule_adjective_noun, 24),
    (rule_place_noun, 10),
    (rule_noun_of_place, 6),
    (rule_title_name, 8),
    (rule_given_possessive, 8),
    (rule_verb_the_noun, 6),
    (rule_compound, 5),
    (rule_compound_with_place, 4),
    (rule_the_noun, 5),
    (rule_phrase, 2),
    (rule_phrase_suffix, 3),
    (rule_name_suffix, 6),
    (rule_noun_noun, 8),
    (rule_adjective_given, 5),
]



def acceptable(name):
    if len(name) > MAX_LENGTH or not name:
        return False
    if "(" in name or "." in name or "," in name:
        return False
    if name.startswith("_") or name.lower().startswith("nat:"):
        return False
    return all(ch.isalpha() or ch in " '" for ch in name)


def country_names(country, seed):
    r = Draws(seed)
    # Famous horses of every country are kept out of every country's names.
    famous = {normalised(n).lower() for c in (UK, USA, AUSTRALIA) for n in c["famous"]}
    total_weight = sum(w for _, w in RULES)
    names = []
    seen = set()
    tries = 0
    while len(names) < NAME_COUNT:
        tries += 1
        if tries > NAME_COUNT * 200:
            raise SystemExit("horse names: the word lists are too small for %d names" % NAME_COUNT)
        pick = r.below(total_weight)
        for rule, weight in RULES:
            if pick < weight:
                break
            pick -= weight
        name = normalised(rule(r, country))
        key = name.lower()
        if key in seen or key in famous or not acceptable(name):
            continue
        seen.add(key)
        names.append(name)
    return names


def file_bytes(names):
    lines = ["%d (horse names)" % len(names)] + names
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def build_all():
    return {os.path.join(folder, "horses.dat"): file_bytes(country_names(country, seed))
            for folder, country, seed in COUNTRIES}


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(run(sys.argv[1:], os.path.normpath(os.path.join(here, "..", "..", "data")), build_all))
