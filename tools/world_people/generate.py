#!/usr/bin/env python3
"""Writes the people of the three racing worlds: stables.dat, trainers.dat,
jockeys.dat of data/1, data/2 and data/3, and data/1/trainers_j.dat (the UK
trainers when jumps racing is on).

Every person is invented: first names and surnames are drawn from lists of
uncommon surnames that no well-known trainer or jockey bears, and each name is
checked against a list of real racing names. The output depends on nothing but
this file, so the test suite can rerun it with --check and compare.

Layout of the files:
  stables.dat   146 yards: 1..100 home, 101..140 abroad (the stables of the
                foreign trainers, same nationalities), 141..146 the players'.
  trainers.dat  140 trainers: 1..100 home, 101..140 five of each foreign
                nationality 1..8.
  trainers_j    as trainers.dat, with the jumps trainers from 61 on.
  jockeys.dat   245 jockeys: 1..120 flat (a stone,lbs weight line each),
                121..220 jumps ("_j" line before 121), 221..245 abroad.

    generate.py [--out FOLDER]      write into FOLDER (default: data/)
    generate.py --check [FOLDER]    exit 1 when the files differ from a fresh run
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "datagen"))
from datagen import Draws, normalised, run  # noqa: E402

MAX_LENGTH = 30




def words(text):
    """Blank-separated entries; an underscore joins the words of one entry."""
    return [w.replace("_", " ") for w in text.split()]


# First names and surnames by people's country. Surnames are deliberately
# uncommon in racing.
PEOPLE = {
    "uk": (
        words("""Alastair Ben Callum Damian Edward Felix Gareth Hugo Ian Jonah Kit Laurence
Magnus Niall Owen Piers Rhys Simon Tristan Vaughan Warren Adrian Bryn Clive Dominic
Euan Gavin Harvey Jules Keiran Leon Marcus Nathan Oliver Philip Robin Stuart Tobias
Abigail Bethan Cerys Delia Esme Fiona Gemma Harriet Isla Juliet Kirsty Lydia Megan
Nerys Orla Polly Rhiannon Sophie Tamsin Verity"""),
        words("""Ashdown Brackenbury Coldwell Dunmore Elsworth Farrant Gatcombe Hallowell
Inchbold Jessop Kettering Lockyer Marlowe Netherton Oakhurst Pemberton Quarrie
Redcliffe Sallows Thornbury Upcott Varley Wexcombe Yardley Aldermoor Bramwell
Chadwick Danbury Eastleigh Fenwick Garside Hatherley Ingleby Kersey Lydgate Melksham
Norbury Ollerton Penhallow Radstock Stanway Tilbury Wetherall Winslade Amesbury
Blackmore Colebrook Deverill Fairlie Goodbody Hemsley Kimberley Langridge Mottram
Padstow Rushworth Sheringham Tewkesbury Whitlock Wroxton Bickley Coverdale"""),
    ),
    "ireland": (
        words("""Aidan Brendan Cathal Declan Eamon Fintan Garret Killian Lorcan Malachy
Niall Odhran Padraig Ronan Seanan Tadhg Cian Donal Eoin Feargal Aoife Ciara Grainne
Niamh Roisin Siobhan Una Clodagh Deirdre Maeve"""),
        words("""Aherne Brosnan Cleary Dervan Feeney Gormley Hanlon Keaveney Lenihan Madigan
Naughton Phelan Quilty Rourke Scanlan Tierney Whelehan Breslin Cosgrave Dolan
Fahey Geoghegan Horgan Kinsella Lally Moriarty Noonan Shortall Treacy Duignan"""),
    ),
    "usa": (
        words("""Austin Brady Carter Dwayne Emmett Forrest Grady Hayden Jared Kurt Landon
Mason Nolan Porter Reid Shane Travis Vance Wesley Zane Beau Colby Darren Garrett
Jace Kyle Lance Mitch Rhett Tanner Ashley Brooke Casey Dana Erin Kelsey Lacey
Madison Paige Sierra Tara Whitney"""),
        words("""Ashburn Bellweather Crandall Dunlap Eberhart Fairbanks Gaskill Holcomb Ingram
Jernigan Kilgore Lovejoy Mabry Northcutt Overstreet Pickard Quarles Ransom Stallings
Truitt Underhill Vickers Whitfield Yancey Albright Birdsong Cogburn Dinwiddie Easley
Fentress Goodnight Hollister Kimbrough Littlejohn Merriweather Nix Pettigrew Redfern
Satterfield Tolliver Upchurch Wakefield Ashcraft Bledsoe Castleberry Dockery Flippen
Garrard Hobbs Lankford Mayhew Pruitt Rutledge Sewell Thigpen Varner Winfrey"""),
    ),
    "australia": (
        words("""Angus Blake Cooper Dale Ewan Flynn Grant Heath Jarrod Kane Lachlan Mitchell
Nash Phillip Reece Scott Troy Wade Bradley Corey Dean Glen Jayden Lincoln Rhys
Brooke Chelsea Jess Kara Leah Mia Naomi Renee Shannon Tegan"""),
        words("""Ashcombe Birtles Coppins Dunstan Eggleston Fairweather Gilchrist Hallam Innes
Jarvie Kentwell Lethbridge McAlister Newbold Oxenham Pengilly Quinlivan Rosewarne
Sandilands Trelawny Underwood Vosper Wicking Yeoman Arnott Bellchambers Carrick
Dalgleish Esson Frawley Gosper Hockley Jolley Kirkpatrick Lovett Mellish Nankervis
Penhaligon Roffey Stribling Tregenza Wakelin Whitbread Bonython Cheeseman Drysdale"""),
    ),
    "nz": (
        words("""Aaron Brent Cameron Dion Fraser Hamish Jono Logan Mikaere Nikau Rawiri
Tane Aroha Kiri Mere Ngaio Tui Wiremu Hemi Ropata"""),
        words("""Akuhata Brownlie Cleland Dunlevy Fenton Gillespie Hinewai Kereama Lomax Matenga
Ngata Paewai Rangitoto Tawhiri Waititi Whakaue Murdoch Brydon Cargill Lindsay"""),
    ),
    "france": (
        words("""Alexandre Benoit Christophe Damien Etienne Fabrice Gaspard Hugues Jerome Laurent
Mathieu Nicolas Olivier Pascal Quentin Remi Sylvain Thibault Yannick Amelie Camille
Elodie Margaux Sandrine Solene"""),
        words("""Aubriot Beaumanoir Chassagne Delacourt Estournel Fontenay Garnier Haudry Lemaitre
Marchetti Noirmont Peyrol Rocheblave Sauvignac Tessier Valcourt Montaubert Lafargue
Brissac Castelnau Duroc Ferrand Guibert Lacombe Morvan"""),
    ),
    "dubai": (
        words("""Ahmed Faisal Hamdan Khalid Majid Omar Rashid Saeed Salem Tariq Yousef Zayed
Nasser Hamad Jaber Mubarak"""),
        words("""Al_Khatib Al_Mansoori Al_Qasimi Al_Suwaidi Al_Falasi Bin_Dhaheri Al_Marri Al_Ketbi
Al_Nuaimi Bin_Sulayem Al_Shamsi Al_Hammadi Al_Zaabi Al_Tayer"""),
    ),
    "germany": (
        words("""Andreas Bernd Dieter Florian Gerhard Holger Jens Klaus Lukas Markus Norbert Rainer
Stefan Thorsten Uwe Wolfgang Anke Birgit Katrin Sabine"""),
        words("""Altmann Brenninger Dorfmeister Eichhorn Feldkamp Gruenwald Hagedorn Kesselring
Lindemann Moosbach Nordmann Osterhold Reinhardt Schoenfeld Tannenberg Wiesinger
Brandauer Falkenhain Grossmann Holzapfel"""),
    ),
    "hk": (
        words("""Chi Kin Hon Ming Kwok Wai Tak Fai Ho Yin Chun Kit Man Lok Hei Sing"""),
        words("""Chau Fung Kwan Lam Leung Mak Ng Poon Sze Tsang Wong Yeung Cheung Ho Lau"""),
    ),
    "canada": (
        words("""Blair Connor Dylan Ethan Gordon Jean Marc Pierre Reid Tyler Wyatt Colin Chantal
Genevieve Kendra Marie Natalie"""),
        words("""Aucoin Beaulieu Cormier Desrochers Fairholm Gagnon Hebert Kilbride Lachance
Mackenzie Ouellette Pelletier Robichaud Saulnier Thibodeau Villeneuve Brassard"""),
    ),
    "japan": (
        words("""Haruto Kenji Daiki Hiroshi Kazuki Masato Noboru Ryota Shota Takeshi Yuki Yusuke
Akira Hideo Kenta Tomoya Aiko Emi Naoko Sakura"""),
        words("""Aoyagi Fujimura Hasegawa Ishikura Kamiya Kuroda Matsuzaki Nakagawa Okabe Sakaguchi
Takamura Uchida Wakabayashi Yamabe Kitajima Morishita Shimizu Tsukada Hoshino Ikeda"""),
    ),
}

# Names that belong to real trainers and jockeys; a drawn name matching one is
# drawn again.
REAL_PEOPLE = {n.lower() for n in """
Aidan O'brien|Willie Mullins|Gordon Elliott|Paul Nicholls|Nicky Henderson|John Gosden|
Michael Stoute|Henry Cecil|Mark Johnston|Richard Hannon|Ryan Moore|Frankie Dettori|
Lester Piggott|William Buick|Oisin Murphy|Tom Marquand|Hollie Doyle|Ruby Walsh|
Tony Mccoy|Richard Johnson|Barry Geraghty|Davy Russell|Paul Townend|Rachael Blackmore|
Bob Baffert|Todd Pletcher|Chad Brown|Steve Asmussen|Wayne Lukas|Mike Smith|
John Velazquez|Javier Castellano|Irad Ortiz|Joel Rosario|Flavien Prat|Bart Cummings|
Gai Waterhouse|Chris Waller|James Mcdonald|Hugh Bowman|Damien Oliver|Kerrin Mcevoy|
Glen Boss|Craig Williams|Yutaka Take|Christophe Soumillon|Andre Fabre|Jean Claude Rouget|
Blake Shinn|Tommy Berry|Brett Prebble|Zac Purton|Joao Moreira|
Luke Nolen|Peter Moody|Lee Freedman|David Hayes|Tom Dabernig|Ciaron Maher|
John Oxx|Dermot Weld|Jim Bolger|Joseph O'brien|Donnacha O'brien|Kieren Fallon|
Pat Eddery|Willie Carson|Steve Cauthen|Walter Swinburn|Jamie Spencer|Jim Crowley|
Silvestre De Sousa|Andrea Atzeni|James Doyle|Rob Hornby|David Probert|Luke Morris|
Harry Cobden|Nico De Boinville|Sam Twiston Davies|Brian Hughes|Harry Skelton|Dan Skelton|
Jonjo O'neill|Alan King|Philip Hobbs|Venetia Williams|Emma Lavelle|Warren Greatrex|
Lucinda Russell|Sue Smith|Nigel Twiston Davies|Fergal O'brien|Ben Pauling|Olly Murphy
""".replace("\n", "").split("|")}



class PersonNames:
    """Hands out unique person names of a country's style for one file set."""

    def __init__(self, seed):
        self.r = Draws(seed)
        self.used = set()

    def person(self, country):
        first, last = PEOPLE[country]
        for _ in range(10000):
            name = normalised(self.r.pick(first) + " " + self.r.pick(last))
            key = name.lower()
            if key in self.used or key in REAL_PEOPLE or len(name) > MAX_LENGTH:
                continue
            self.used.add(key)
            return name
        raise SystemExit("world people: the name lists of %s are too small" % country)


# Yard names and addresses by the stable's country.
YARD_WORDS = {
    "uk": (words("""Hawthorn Beechwood Larkhill Fernleigh Windmill Ashcombe Coppice Heathfield
Longmeadow Kingsdown Oakridge Sandpit Sheepcote Whitegates Greystones Foxcote Brookside
Highfield Rookery Mill Orchard Downlands Chalkpit Lynchet Beacon Harewood Stonecross
Wychwood Mayfield Elmtree Willowbank Cherrytree Hollybush Primrose Lavender Clover"""),
           words("Lodge House Stables Farm Court Grange Barn Yard Park Manor Cottage Paddocks"),
           words("""Lambourn Newmarket Malton Middleham Epsom Upper_Lambourn Kingsclere Marlborough
Wantage Pulborough Arundel Findon Ditcheat Cheltenham Stow Ledbury Hereford Penrith
Kelso Hawick Carlisle Thirsk Richmond Sheriff_Hutton Hambleton Newbury Chepstow Tiverton"""),
           words("Lane Road Way Row Drove Hill Street Walk")),
    "ireland": (words("""Rathmore Kilbrack Ballyglass Knockmore Carrigeen Glenmore Derrylea Lisnagar
Ardmore Clonmore Castlegar Tullamore"""),
                words("Stud Stables House Lodge Farm"),
                words("Kildare Curragh Tipperary Carlow Kilkenny Meath Wexford Cork Limerick Galway"),
                words("Road Lane Cross")),
    "usa": (words("""Bluegrass Willow_Creek Cedar_Ridge Pine_Hollow Magnolia Red_Oak Sycamore Sunny_Acres
Twin_Pines Silver_Spur Lone_Star Golden_Gate Shady_Lane Hickory Walnut Cypress Longleaf
Cottonwood Rolling_Hills Briar_Patch Foxhall Wildwood Meadowbrook"""),
            words("Farm Stables Ranch Racing Barn Acres Training_Center"),
            words("""Lexington Versailles Paris Ocala Saratoga Elmont Arcadia Louisville Hallandale
Camden Aiken Hot_Springs Del_Mar Lambertville Fair_Hill Middleburg Upperville Chester"""),
            words("Pike Road Lane Highway Drive Route Trail")),
    "australia": (words("""Wattle_Creek Gumtree Bellbird Ironbark Bottlebrush Coolabah Blackwood Banksia
Riverbend Hilltop Emu_Flat Kurrajong Sandstone Saltbush Stringybark Mulga Yarraman
Bluegum Red_Hill Kangaroo_Valley Magpie_Hill Possum_Gully Jindalee"""),
                  words("Lodge Stables Park Farm Station Racing Downs"),
                  words("""Flemington Caulfield Randwick Rosehill Warwick_Farm Cranbourne Mornington
Eagle_Farm Doomben Morphettville Ascot Ballarat Scone Hawkesbury Gosford Kembla_Grange"""),
                  words("Road Street Lane Avenue Parade Track")),
}
FOREIGN_YARD_TOWNS = {
    "france": words("Chantilly Maisons_Laffitte Deauville Lamorlaye Gouvieux Pau"),
    "nz": words("Matamata Cambridge Te_Akau Awapuni Riccarton Trentham"),
    "australia": words("Flemington Caulfield Randwick Rosehill Cranbourne Morphettville"),
    "usa": words("Lexington Ocala Saratoga Elmont Arcadia Louisville"),
    "uk": words("Newmarket Lambourn Malton Middleham Epsom Kingsclere"),
    "dubai": words("Al_Quoz Meydan Jebel_Ali Nad_Al_Sheba"),
    "ireland": words("Curragh Kildare Cashel Fethard Navan Trim"),
    "germany": words("Cologne Hoppegarten Iffezheim Munich Hamburg Dusseldorf"),
    "hk": words("Sha_Tin Conghua Happy_Valley"),
    "canada": words("Toronto Etobicoke Fort_Erie Vancouver"),
    "japan": words("Ritto Miho Sapporo Hidaka Urakawa"),
}


class Yards:
    def __init__(self, seed, home):
        self.r = Draws(seed)
        self.home = home
        self.used = set()

    def yard(self, country):
        fronts, backs, towns, streets = YARD_WORDS.get(country, YARD_WORDS[self.home])
        if country not in YARD_WORDS:
            towns = FOREIGN_YARD_TOWNS[country]
        for _ in range(10000):
            name = normalised(self.r.pick(fronts) + " " + self.r.pick(backs))
            address = "%d %s %s, %s" % (
                1 + self.r.below(240), self.r.pick(fronts), self.r.pick(streets), self.r.pick(towns))
            if name.lower() in self.used or len(name) > MAX_LENGTH or len(address) > MAX_LENGTH:
                continue
            self.used.add(name.lower())
            return name, address
        raise SystemExit("world people: too few yard names for %s" % country)


# Nationality codes 1..8 of each schedule, as the word the files use and the
# people's country whose names they get.
FOREIGN = {
    "1": [("france", "france"), ("australia", "australia"), ("usa", "usa"), ("dubai", "dubai"),
          ("ireland", "ireland"), ("germany", "germany"), ("canada", "canada"), ("japan", "japan")],
    "2": [("france", "france"), ("australia", "australia"), ("uk", "uk"), ("dubai", "dubai"),
          ("ireland", "ireland"), ("germany", "germany"), ("canada", "canada"), ("japan", "japan")],
    "3": [("nz", "nz"), ("usa", "usa"), ("uk", "uk"), ("dubai", "dubai"),
          ("ireland", "ireland"), ("hk", "hk"), ("germany", "germany"), ("japan", "japan")],
}
HOME = {"1": "uk", "2": "usa", "3": "australia"}  # also the home NAT word
FOREIGN_JOCKEYS_PER_NATIONALITY = [4, 3, 3, 3, 3, 3, 3, 3]  # 25
FIRST_UK_JUMPS_TRAINER = 61


def home_people_country(schedule, draws):
    """UK yards and riders are partly Irish; the other worlds are home-grown."""
    if schedule == "1" and draws.below(5) == 0:
        return "ireland"
    if schedule == "3" and draws.below(12) == 0:
        return "nz"
    return HOME[schedule]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def trainer_lines(schedule, names, jumps_names=None):
    lines = ["NAT:" + HOME[schedule] + " (home trainers)"]
    for i in range(1, 101):
        if jumps_names is not None and i == FIRST_UK_JUMPS_TRAINER:
            lines.append("_jumps (jumps trainers from here to trainer 100)")
        if jumps_names is not None and i >= FIRST_UK_JUMPS_TRAINER:
            lines.append(jumps_names[i])
        else:
            lines.append(names[i])
    for code, (word, _) in enumerate(FOREIGN[schedule], start=1):
        lines.append("NAT:" + word)
        for k in range(5):
            lines.append(names[100 + (code - 1) * 5 + k + 1])
    return lines


def schedule_files(schedule, seed):
    mix = Draws(seed + 7)
    people = PersonNames(seed)
    trainers = {}
    for i in range(1, 101):
        trainers[i] = people.person(home_people_country(schedule, mix))
    for code, (_, country) in enumerate(FOREIGN[schedule], start=1):
        for k in range(5):
            trainers[100 + (code - 1) * 5 + k + 1] = people.person(country)
    files = {"trainers.dat": crlf(trainer_lines(schedule, trainers))}
    if schedule == "1":
        jumps = {i: people.person("ireland" if mix.below(2) == 0 else "uk")
                 for i in range(FIRST_UK_JUMPS_TRAINER, 101)}
        files["trainers_j.dat"] = crlf(trainer_lines(schedule, trainers, jumps))

    # Stables: the yard of trainer i is stable i; 141..146 are the players'.
    yards = Yards(seed + 3, HOME[schedule])
    lines = ["NAT:" + HOME[schedule] + " (home yards)"]
    for i in range(1, 101):
        lines.extend(yards.yard(HOME[schedule] if mix.below(6) else
                                ("ireland" if schedule == "1" else HOME[schedule])))
    for code, (word, country) in enumerate(FOREIGN[schedule], start=1):
        lines.append("NAT:" + word)
        for _ in range(5):
            lines.extend(yards.yard(country))
    lines.append("NAT:primary (the players' yards)")
    for _ in range(6):
        lines.extend(yards.yard(HOME[schedule]))
    files["stables.dat"] = crlf(lines)

    # Jockeys: flat riders weigh 7st 12 to 8st 12, apprentices (101..120) less.
    lines = ["NAT:" + HOME[schedule] + " (flat jockeys, then the jumps jockeys)"]

    def flat_weight(i):
        pounds = 7 * 14 + 12 + mix.below(15) - (4 if i > 100 else 0)
        return "%d,%d" % (pounds // 14, pounds % 14)

    for i in range(1, 121):
        lines.append(people.person(home_people_country(schedule, mix)))
        lines.append(flat_weight(i))
    lines.append("_j (jumps jockeys from here to jockey 220)")
    for i in range(121, 221):
        lines.append(people.person("ireland" if schedule == "1" and mix.below(3) == 0
                                   else home_people_country(schedule, mix)))
    for code, (word, country) in enumerate(FOREIGN[schedule], start=1):
        lines.append("NAT:" + word)
        for _ in range(FOREIGN_JOCKEYS_PER_NATIONALITY[code - 1]):
            lines.append(people.person(country))
            lines.append(flat_weight(1))
    files["jockeys.dat"] = crlf(lines)
    return files


def build_all():
    out = {}
    for schedule, seed in (("1", 101), ("2", 202), ("3", 303)):
        for name, content in schedule_files(schedule, seed).items():
            out[os.path.join(schedule, name)] = content
    return out


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(run(sys.argv[1:], os.path.normpath(os.path.join(here, "..", "..", "data")), build_all))
